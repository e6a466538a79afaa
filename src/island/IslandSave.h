#pragma once
// Where the island save file lives, and saving and loading the island there.
#include <cstdint>
#include <filesystem>
#include <string>

#include "island/BuildData.h"

class IslandSave {
 public:
  static constexpr const char* buildDataFolderName = "/build_SaveData";
  static constexpr const char* buildDataTxtName = "/buildData.text";
  // Where a file that did not decode, or something that is no save at the folder or the file, is kept
  // for inspection (".bad", then ".bad.1", ".bad.2": every copy is kept).
  static constexpr const char* badFileSuffix = ".bad";
  // A save file is a few hundred bytes; anything this large is not one and is never read in.
  static constexpr uintmax_t kMaxFileBytes = 1u << 20;

  // The data directory followed by "/build_SaveData" (the data directory can change in tests).
  static std::filesystem::path BuildDataPath();
  static std::filesystem::path BuildDataTotalPath();

  // Writes the whole data set beside the old file, syncs it and renames it over, so that a crash
  // or a full disk leaves the last good island. Logs "存档成功" and returns true on success. Refuses
  // while the last load found a save it could not read, so that it is never written over. A failure
  // shows the save notice; a success hides the island's part of it. A failed save is not tried again
  // later (unlike the store's writes): its caller undoes the change it could not save, unpaid, so
  // what is shown is what is on disk and a later write of it would hand out a building for nothing.
  static bool SaveGameData(const BuildData& gameData);
  // Fills gameData from the file when there is one and returns it. A file that does not decode
  // leaves gameData as it was, logs one line and is moved aside (to the name + ".bad"); so is
  // anything but a folder at the folder or a regular file at the file (links are not followed). A
  // file that is there but cannot be read (permissions, I/O) is kept, leaves gameData as it was and
  // turns saving off for this run, with the notice.
  static BuildData& LoadGameData(BuildData& gameData);
  // The save file's bytes as the loader would read them: a regular file (a link is not followed) of
  // at most kMaxFileBytes. Changes nothing on disk. False with *why ("none" when there is no file).
  static bool ReadStored(std::string& bytes, std::string* why);
};
