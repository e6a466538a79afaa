#include "island/IslandSave.h"

#include <string>
#include <system_error>

#include "island/BuildDataFile.h"
#include "platform/device/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"

namespace fs = std::filesystem;

fs::path IslandSave::BuildDataPath() {
  return tw::DataDirectory::Get() / std::string(buildDataFolderName).substr(1);
}

fs::path IslandSave::BuildDataTotalPath() {
  return BuildDataPath() / std::string(buildDataTxtName).substr(1);
}

bool IslandSave::SaveGameData(const BuildData& gameData) {
  std::error_code ec;
  fs::create_directories(BuildDataPath(), ec);
  if (ec) {
    tw::Log::Error("Island save: cannot create " + BuildDataPath().string() + ": " + ec.message());
    return false;
  }
  if (!tw::WriteFileAtomic(BuildDataTotalPath(), BuildDataFile::Encode(gameData))) return false;
  tw::Log::Info("存档成功");
  return true;
}

namespace {

void SetAside(const fs::path& file, const std::string& why) {
  fs::path aside = file;
  aside += IslandSave::badFileSuffix;
  std::error_code ec;
  fs::rename(file, aside, ec);
  tw::Log::Error("Island save file " + file.string() + " does not decode (" + why +
                 "); keeping the island as it was" +
                 (ec ? std::string(" (the file could not be moved aside: ") + ec.message() + ")"
                     : "; the file is kept as " + aside.string()));
}

}  // namespace

BuildData& IslandSave::LoadGameData(BuildData& gameData) {
  const fs::path file = BuildDataTotalPath();
  std::error_code ec;
  if (!fs::exists(file, ec)) return gameData;
  uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    SetAside(file, ec ? ec.message() : std::to_string(size) + " bytes is far too large");
    return gameData;
  }
  std::string bytes;
  if (!tw::ReadWholeFile(file, bytes)) return gameData;  // logged there; the file stays
  std::string why;
  if (!BuildDataFile::Decode(bytes, gameData, why)) {
    SetAside(file, why);
    return gameData;
  }
  tw::Log::Info("读档成功");
  return gameData;
}
