#include "island/IslandSave.h"

#include <string>
#include <system_error>

#include "island/BuildDataFile.h"
#include "platform/device/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "profile/SaveNotice.h"

namespace fs = std::filesystem;

namespace {

// Set when the save file was there but could not be read: it may hold the player's island, so this
// run never writes over it.
bool unreadable = false;

void SetAside(const fs::path& file, const std::string& why) {
  std::error_code ec;
  const std::string aside = tw::MoveAsideNumbered(file, IslandSave::badFileSuffix, ec);
  tw::Log::Error("Island save file " + file.string() + " does not decode (" + why +
                 "); keeping the island as it was" +
                 (ec ? std::string(" (the file could not be moved aside: ") + ec.message() + ")"
                     : "; the file is kept as " + aside));
}

// Anything but a real folder at the save folder, or a regular file at the save file, is moved aside
// (never followed, never deleted; every copy kept). False when one is left in place.
bool ClearOdd(const fs::path& path, bool folder) {
  return tw::MoveAsideUnlessRegular(path, "Island save", folder ? "the save folder" : "the save file",
                                    folder);
}

// What reading the save file found. Links are never followed and only a regular file of at most
// kMaxFileBytes is read; `why` says what was wrong.
enum class Stored { None, Read, Odd, TooLarge, Unreadable };

Stored ReadBounded(const fs::path& file, std::string& bytes, std::string& why) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    why = ec.message();
    return Stored::Unreadable;
  }
  if (!fs::exists(st)) return Stored::None;
  if (!fs::is_regular_file(st)) {
    why = std::string("not a file but ") + tw::FileKindName(st.type());
    return Stored::Odd;
  }
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    why = ec.message();
    return Stored::Unreadable;
  }
  if (size > IslandSave::kMaxFileBytes) {
    why = std::to_string(size) + " bytes is far too large";
    return Stored::TooLarge;
  }
  if (!tw::ReadWholeFile(file, bytes)) {
    why = "see the line above";
    return Stored::Unreadable;
  }
  return Stored::Read;
}

void Unreadable(const fs::path& file, const std::string& why) {
  unreadable = true;
  SaveNotice::SetIslandUnsaved(true);
  tw::Log::Error("Island save file " + file.string() + " cannot be read (" + why +
                 "); it is kept and not written over, and the island is not saved this run");
}

}  // namespace

fs::path IslandSave::BuildDataPath() {
  return tw::DataDirectory::Get() / std::string(buildDataFolderName).substr(1);
}

fs::path IslandSave::BuildDataTotalPath() {
  return BuildDataPath() / std::string(buildDataTxtName).substr(1);
}

bool IslandSave::SaveGameData(const BuildData& gameData) {
  if (unreadable) {
    tw::Log::Error("Island not saved: " + BuildDataTotalPath().string() + " could not be read and is kept");
    SaveNotice::SetIslandUnsaved(true);
    return false;
  }
  std::error_code ec;
  fs::create_directories(BuildDataPath(), ec);
  if (ec) {
    tw::Log::Error("Island save: cannot create " + BuildDataPath().string() + ": " + ec.message());
    SaveNotice::SetIslandUnsaved(true);
    return false;
  }
  if (!tw::WriteFileAtomic(BuildDataTotalPath(), BuildDataFile::Encode(gameData))) {
    SaveNotice::SetIslandUnsaved(true);
    return false;
  }
  SaveNotice::SetIslandUnsaved(false);
  tw::Log::Info("存档成功 (saved)");
  return true;
}

BuildData& IslandSave::LoadGameData(BuildData& gameData) {
  const fs::path file = BuildDataTotalPath();
  unreadable = false;
  SaveNotice::SetIslandUnsaved(false);
  if (!ClearOdd(BuildDataPath(), true)) {
    Unreadable(file, "the save folder is in the way");
    return gameData;
  }
  if (!ClearOdd(file, false)) {
    Unreadable(file, "something else is in its place");
    return gameData;
  }
  tw::RemoveStaleTemporaryFiles(BuildDataPath());
  std::string bytes, why;
  switch (ReadBounded(file, bytes, why)) {
    case Stored::None:
      return gameData;
    case Stored::TooLarge:
      SetAside(file, why);
      return gameData;
    case Stored::Odd:  // put there since ClearOdd looked
    case Stored::Unreadable:
      Unreadable(file, why);
      return gameData;
    case Stored::Read:
      break;
  }
  if (!BuildDataFile::Decode(bytes, gameData, why)) {
    SetAside(file, why);
    return gameData;
  }
  tw::Log::Info("读档成功 (loaded)");
  return gameData;
}

bool IslandSave::ReadStored(std::string& bytes, std::string* why) {
  std::string problem;
  switch (ReadBounded(BuildDataTotalPath(), bytes, problem)) {
    case Stored::Read:
      return true;
    case Stored::None:
      problem = "none";
      break;
    case Stored::Unreadable:
      if (problem == "see the line above") problem = "unreadable";
      break;
    default:
      break;
  }
  if (why) *why = problem;
  return false;
}
