#pragma once
// The game's art, made in code: meshes by model name, pictures by resource path. Everything is
// built on first use and cached, so headless runs that never draw pay only for what they ask.
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace art {

// Model names used by the scene content (each returns a mesh about 1 unit across at scale 1 unless
// noted, resting on y = 0, facing +z):
//   small things: "Buoy", "Barrel", "Duck", "SmallFish", "Bottle", "Crate", "Ball", "LifeRing"
//   big fish: "Shark", "Whale", "Dolphin"
//   specials: "Rowboat", "Sailboat", "Yacht", "Ship", "Lighthouse"
//   scenery: "CargoShip", "Island", "Rock", "PalmTree", "Dock", "Sun"
//   match: "Chest", "Crown", "SpeedStar", "ScaleGem", "Whirlpool", "Water"
//   island (built to size in world units, not fitted): "IslandGround", "BuildPlot",
//   "Build_<kind>_<level>" for each of the island's kinds (by name), levels 1-3
// An unknown name logs once and gives a unit cube.
// Every model fits a unit box (its largest extent is 1), centred on x and z; "Water" is the unit
// square at y = 0 with 64 x 64 vertices for the renderer's waves. Meshes are flat-shaded low-poly
// with vertex colours; triangles wind so that cross(b - a, c - a) points out of the surface.
// The mesh is made when first needed (drawn, or its vertices or bounds read): a headless run makes
// only the meshes whose bounds it reads, and those are the very ones a window draws.
tw::LazyMesh Model(const std::string& name);

// A fresh mesh of that name made now (not the shared one); null for an unknown name.
tw::MeshPtr BuildModel(const std::string& name);

// Makes the shared mesh ahead, in a run that draws (a loading screen's step); a headless run leaves
// it to be made when first needed.
void PrepareModel(const std::string& name);

// The model names above, in that order.
const std::vector<std::string>& ModelNames();

// Registers every picture under its resource path ("Skin/skin_blue", "Skin/arrow_0", "UI/...")
// with the asset registry. Cheap to call more than once.
//   Skin/skin_*: 256 x 256 swirl discs, transparent outside. Skin/arrow_*: 128 x 128, pointing to
//   the top of the picture (lay it with the top towards the whirlpool's forward).
//   UI/Panel, UI/PanelDark (96 x 96), UI/Button, UI/ButtonGreen, UI/ButtonOrange (128 x 96),
//   UI/RowNormal, UI/RowSelf (96 x 48) carry nine-slice borders; UI/White is 4 x 4; the icons are
//   128 x 128, UI/Circle, UI/Ring and UI/Shadow 64 x 64, UI/JoystickBase 256 x 256.
//   Build/Icon_<kind>: 256 x 256 pictures of the island's building kinds (the pager's pages and the
//   plot panel's icon); UI/Home, UI/Arrow (pointing right), UI/Close: 128 x 128.
void RegisterPictures();

// Every resource path that RegisterPictures registers.
const std::vector<std::string>& PicturePaths();

// Registered pictures know their size and border at once and draw their pixels when first read (in
// a run that shows them, from the data directory's cache when it holds them). A loading screen can
// have them made ahead: each call makes up to `count` more and returns the share made, 0 to 1. A
// run that shows nothing makes none and reads as done.
float PreparePictures(int count);

// Names of the whirlpool skins and arrow skins, in shop order.
const std::vector<std::string>& WhirlpoolSkinNames();
const std::vector<std::string>& ArrowSkinNames();

// Registers the sounds under their resource paths ("Audio/Click", ...). Each knows its length at
// once and draws its samples when first played; a loading screen can have them drawn ahead like the
// pictures (PreparePictures), in a run that shows and sounds.
void RegisterSounds();
float PrepareSounds(int count);

}  // namespace art
