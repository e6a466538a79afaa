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
// An unknown name logs once and gives a unit cube.
tw::MeshPtr Model(const std::string& name);

// Registers every picture under its resource path ("Skin/skin_blue", "Skin/arrow_0", "UI/...")
// with the asset registry. Cheap to call more than once.
void RegisterPictures();

// Names of the whirlpool skins and arrow skins, in shop order.
const std::vector<std::string>& WhirlpoolSkinNames();
const std::vector<std::string>& ArrowSkinNames();

// Registers the sounds under their resource paths ("Audio/Click", ...).
void RegisterSounds();

}  // namespace art
