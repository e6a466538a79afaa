/*
 * Checks the save format from both sides: the exact bytes written for known data, and what reading
 * does with complete, partial and damaged files. A file is a fixed 22-byte start, a length in one
 * to five bytes, the JSON text and one end byte. Reading updates the data passed in, so the tests
 * also check what stays untouched, above all that a refused file changes nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "island/BuildDataFile.h"
#include "island/NrbfString.h"

namespace {

// Expected output as well as input: member order and the lack of spaces count, because the
// writer's text is compared with it exactly.
const std::string kIllustration =
    R"({"buildingData":[{"id":1,"level":2,"buildType":1,"maxLevel":3}],"buildPrice":[100,200]})";

BuildData IllustrationData() {
  BuildData d;
  d.buildingData = {{.id = 1, .level = 2, .buildType = 1, .maxLevel = 3}};
  d.buildPrice = {100, 200};
  return d;
}

// Builds the string byte by byte because the data contains zeros, at which a string made from a
// plain C literal would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The 22 bytes before the length: header record (root 1, header -1, version 1.0), string record 1.
const std::string kPrefix = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

TEST(BuildDataFile, WritesTheIllustrationByteForByteAndReadsItBack) {
  ASSERT_EQ(kIllustration.size(), 87u);
  EXPECT_EQ(BuildDataFile::ToJson(IllustrationData()), kIllustration);
  const std::string file = BuildDataFile::Encode(IllustrationData());
  // 22 bytes of prefix, 1 of length, 87 of text and 1 end byte make 111, so the end byte sits at
  // index 110.
  ASSERT_EQ(file.size(), 111u);
  EXPECT_EQ(file.substr(0, 22), kPrefix);
  // 0x57 is 87, the length of the text. Below 128 it fits in one byte.
  EXPECT_EQ(static_cast<uint8_t>(file[22]), 0x57);
  EXPECT_EQ(file.substr(23, 87), kIllustration);
  EXPECT_EQ(static_cast<uint8_t>(file[110]), 0x0B);

  BuildData back;
  std::string error;
  ASSERT_TRUE(BuildDataFile::Decode(file, back, error)) << error;
  EXPECT_EQ(back, IllustrationData());
  EXPECT_EQ(BuildDataFile::Encode(back), file);
}

// Each byte carries seven bits, lowest group first, and a set high bit means another byte follows.
// 200 is 1 * 128 + 72, so it becomes 72 | 0x80 = 0xC8 and then 0x01. The cases sit on both sides
// of the points where a byte is added.
TEST(BuildDataFile, LengthsUseSevenBitGroups) {
  struct Case {
    uint32_t length;
    std::string bytes;
  };
  for (const Case& c :
       {Case{0, Bytes({0x00})}, Case{127, Bytes({0x7F})}, Case{128, Bytes({0x80, 0x01})},
        Case{200, Bytes({0xC8, 0x01})}, Case{16383, Bytes({0xFF, 0x7F})},
        Case{16384, Bytes({0x80, 0x80, 0x01})}, Case{0x7FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})}})
    EXPECT_EQ(NrbfString::EncodeLength(c.length), c.bytes) << c.length;
}

TEST(BuildDataFile, LongTextsGetATwoByteLengthAndReadBack) {
  BuildData d;
  for (int i = 1; i <= 8; ++i)
    d.buildingData.push_back({.id = i, .level = i % 4, .buildType = i % 6, .maxLevel = 3});
  d.buildPrice = {300, 800, 2000};
  const std::string json = BuildDataFile::ToJson(d);
  // From 128 to 16383 the length takes two bytes, which the size and index checks below rely on.
  ASSERT_GE(json.size(), 128u);
  ASSERT_LT(json.size(), 16384u);
  const std::string file = BuildDataFile::Encode(d);
  EXPECT_EQ(file.size(), 22 + 2 + json.size() + 1);
  EXPECT_EQ(static_cast<uint8_t>(file[22]), (json.size() & 0x7F) | 0x80);
  EXPECT_EQ(static_cast<uint8_t>(file[23]), json.size() >> 7);
  BuildData back;
  std::string error;
  ASSERT_TRUE(BuildDataFile::Decode(file, back, error)) << error;
  EXPECT_EQ(back, d);
}

TEST(BuildDataFile, AbsentMembersKeepTheirFieldsAndUnknownOnesAreIgnored) {
  // The data already holds values, so that a member which is kept can be told from one that was
  // reset.
  BuildData current = IllustrationData();
  current.buildPrice = {5, 6, 7};
  std::string error;
  // No "buildPrice": the plots are replaced, the prices stay. Unknown members anywhere are ignored;
  // a record's absent field reads 0, and an empty plot keeps its kind.
  ASSERT_TRUE(BuildDataFile::DecodeJson(
      R"({"version":9,"buildingData":[{"id":4,"level":0,"buildType":5,"maxLevel":3,"colour":"red"},{"id":5}],"extra":[1]})",
      current, error))
      << error;
  ASSERT_EQ(current.buildingData.size(), 2u);
  EXPECT_EQ(current.buildingData[0], (BuildList{.id = 4, .level = 0, .buildType = 5, .maxLevel = 3}));
  EXPECT_EQ(current.buildingData[1], (BuildList{.id = 5, .level = 0, .buildType = 0, .maxLevel = 0}));
  EXPECT_EQ(current.buildPrice, (std::vector<int32_t>{5, 6, 7}));
  // No "buildingData": the plots stay.
  ASSERT_TRUE(BuildDataFile::DecodeJson(R"({"buildPrice":[1]})", current, error)) << error;
  EXPECT_EQ(current.buildingData.size(), 2u);
  EXPECT_EQ(current.buildPrice, (std::vector<int32_t>{1}));
}

struct Damaged {
  const char* name;
  std::string bytes;
};

std::string Wrapped(const std::string& json) {
  return NrbfString::Wrap(json);
}
std::string WithByte(std::string s, size_t at, int value) {
  s[at] = static_cast<char>(value);
  return s;
}
// Must stay below kIllustration: globals in one source file are initialised in order of
// definition, and this one reads the other.
const std::string kGood = Wrapped(kIllustration);

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedFile, IsRefusedAndLeavesTheDataWhole) {
  BuildData data = IllustrationData();
  // These prices differ from the 100 and 200 in the sample file, so a half-finished read that had
  // stored them would be noticed.
  data.buildPrice = {1, 2, 3};
  const BuildData before = data;
  std::string error;
  EXPECT_FALSE(BuildDataFile::Decode(GetParam().bytes, data, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(data, before);
}

// Most cases change one byte of the good file: 0 opens the header, 9 is the version, 17 and 18 the
// string record and its id, 22 the length, 110 the end. Length 88 would swallow the end byte. A
// fifth length byte of 0x10 adds 2^32, too much for 32 bits. The number cases lie outside int32:
// 4294967296 would wrap to 0 if cut short. In BadUtf8, 0xC3 needs a continuation byte, which 0x28
// is not. The names become part of the test names, so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        Damaged{"Empty", ""}, Damaged{"HeaderOnly", kGood.substr(0, 17)},
        Damaged{"Truncated", kGood.substr(0, 60)}, Damaged{"NotAHeader", WithByte(kGood, 0, 0x05)},
        Damaged{"WrongVersion", WithByte(kGood, 9, 0x02)},
        Damaged{"RootIsNoString", WithByte(kGood, 17, 0x10)},
        Damaged{"RootIsAnotherObject", WithByte(kGood, 18, 0x02)},
        Damaged{"LengthPastTheEnd", WithByte(kGood, 22, 0x58)},
        Damaged{"HugeLength", kPrefix + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + "{}" + Bytes({0x0B})},
        Damaged{"SixByteLength", kPrefix + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x0B})},
        Damaged{"FifthByteTooBig", kPrefix + Bytes({0x80, 0x80, 0x80, 0x80, 0x10}) + Bytes({0x0B})},
        Damaged{"LengthRunsOff", kPrefix + Bytes({0x80})}, Damaged{"ExtraBytes", kGood + "x"},
        Damaged{"NoEndRecord", WithByte(kGood, 110, 0x0C)},
        Damaged{"NotJson", Wrapped("{\"buildingData\":[")}, Damaged{"JsonArray", Wrapped("[1,2]")},
        Damaged{"JsonString", Wrapped("\"island\"")},
        Damaged{"PlotsNoArray", Wrapped(R"({"buildingData":{"id":1}})")},
        Damaged{"RecordNoObject", Wrapped(R"({"buildingData":[3]})")},
        Damaged{"LevelText", Wrapped(R"({"buildingData":[{"id":1,"level":"2"}]})")},
        Damaged{"LevelFraction", Wrapped(R"({"buildingData":[{"id":1,"level":2.5}]})")},
        Damaged{"LevelTooBig", Wrapped(R"({"buildingData":[{"id":1,"level":4294967296}]})")},
        Damaged{"KindTooSmall", Wrapped(R"({"buildingData":[{"id":1,"buildType":-2147483649}]})")},
        Damaged{"IdNull", Wrapped(R"({"buildingData":[{"id":null}]})")},
        Damaged{"PricesNoArray", Wrapped(R"({"buildPrice":100})")},
        Damaged{"PriceText", Wrapped(R"({"buildPrice":[100,"200"]})")},
        Damaged{"PriceTooBig", Wrapped(R"({"buildPrice":[2147483648]})")},
        Damaged{"BadUtf8", Wrapped("{\"buildPrice\":[1],\"x\":\"\xC3\x28\"}")}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return info.param.name; });

}  // namespace
