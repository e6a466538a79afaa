#pragma once
// Pictures of the boot and home screens ("UI/Home/..."), made on request rather than at start-up,
// so a background load of the home scene can make them a few a frame.
#include <string>
#include <vector>

namespace art {

// One map card: the picture under `path` is drawn as the card of the sea `sea` (a map's sea in the
// map table).
struct MapCard {
  std::string path;
  std::string sea;
};
// The map cards, in map order. A sea with no card logs one line and its picture is left out.
// Replaces the cards given before; the home scene gives them when it registers, before it takes
// HomePicturePaths for its load.
void SetMapCards(const std::vector<MapCard>& cards);

// Every home picture's resource path, in the order a load makes them.
//   UI/Home/Logo 1024 x 231 (title banner, the title text is laid over it), UI/Home/Sea 64 x 256,
//   the map cards 256 x 256 (UI/Home/Map1 ...), UI/Home/MapRow(Current), UpgradeRow, Marker,
//   LockShade 96 x 96 nine-slice, UI/Home/Field 96 x 64 nine-slice, the icons 128 x 128.
const std::vector<std::string>& HomePicturePaths();
// Makes and registers one picture unless it is registered already.
void MakeHomePicture(const std::string& path);
void MakeHomePictures();

}  // namespace art
