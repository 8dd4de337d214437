/*
 * Checks that scrambleRecord and unscrambleRecord undo each other under each of the 256 keys, and
 * which bytes they may touch. Most tests compare records in their packed form, the 22 bytes of the
 * file: a length byte, 15 name characters and three 16-bit numbers.
 */
#include "results/record_scrambling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "results_fixture.h"

namespace minas {
namespace {

// Gives a record's file bytes as a string, so that a comparison also covers the length byte and
// the characters beyond the name's length.
std::string packed(const ResultRecord& r) {
  RecordBytes bytes;
  packRecord(r, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), RESULT_RECORD_SIZE);
}

TEST(RecordScramblingTest, UnscramblingRestoresEveryNameByteAtEveryPositionForEveryKey) {
  for (int key = 0; key < 256; ++key) {
    for (int value = 0; value < 256; ++value) {
      ResultRecord r;
      // The full length is needed, as characters beyond it are not scrambled and would prove
      // nothing.
      r.name.length = PLAYER_NAME_LENGTH;
      // Each position meets every byte value once over the loop.
      for (int i = 0; i < PLAYER_NAME_LENGTH; ++i) r.name.chars[i] = static_cast<char>(value + 37 * i);
      const std::string before = packed(r);
      scrambleRecord(r, static_cast<std::uint8_t>(key));
      unscrambleRecord(r, static_cast<std::uint8_t>(key));
      ASSERT_EQ(packed(r), before) << "key " << key << ", byte " << value;
    }
  }
}

TEST(RecordScramblingTest, UnscramblingRestoresEveryNumberForEveryKey) {
  for (int key = 0; key < 256; ++key) {
    for (int n = 0; n <= 0xFFFF; ++n) {
      ResultRecord r;  // name length 0: the numbers alone
      // Three bijections of n, so each field meets all 65536 values.
      r.timeSeconds = static_cast<std::uint16_t>(n);
      // Flipping all bits and multiplying by an odd number modulo 65536 both map the 65536 values
      // one to one.
      r.bombs = static_cast<std::uint16_t>(n ^ 0xFFFF);
      r.points = static_cast<std::uint16_t>(n * 7 + 1);
      const ResultRecord before = r;
      scrambleRecord(r, static_cast<std::uint8_t>(key));
      unscrambleRecord(r, static_cast<std::uint8_t>(key));
      if (!(r == before)) FAIL() << "key " << key << ", n " << n << ": " << r;
    }
  }
}

TEST(RecordScramblingTest, OnlyCharactersUpToTheLengthAndTheNumbersChange) {
  ResultRecord r = makeRecord("", 0, 0, 0);
  std::memcpy(r.name.chars, "ABCDEFGHIJKLMNO", PLAYER_NAME_LENGTH);
  // In the packed form the name ABCD takes bytes 1 to 4, and the eleven letters left over take
  // bytes 5 to 15, which must stay as they are.
  r.name.length = 4;
  for (int key = 0; key < 256; ++key) {
    ResultRecord s = r;
    scrambleRecord(s, static_cast<std::uint8_t>(key));
    const std::string a = packed(r), b = packed(s);
    EXPECT_EQ(b[0], 4) << "the length byte is never scrambled";
    EXPECT_EQ(b.substr(5, 11), a.substr(5, 11)) << "bytes after the name's length, key " << key;
  }
  ResultRecord empty = makeRecord("", 0, 0, 0);
  empty.name.length = 0;
  ResultRecord s = empty;
  scrambleRecord(s, 200);
  // Bytes 0 to 15 hold the length and the name, so an empty name leaves them untouched; the six
  // bytes of the numbers change even though they are all zero.
  EXPECT_EQ(packed(s).substr(0, 16), packed(empty).substr(0, 16));
  EXPECT_NE(packed(s).substr(16), packed(empty).substr(16));
}

// A name of one repeated character (the padding spaces of every name)
// must not show as a run of equal bytes.
TEST(RecordScramblingTest, RepeatedCharactersComeOutAllDifferent) {
  for (int key = 0; key < 256; ++key) {
    for (int c = 0; c < 256; ++c) {
      ResultRecord r;
      r.name.length = PLAYER_NAME_LENGTH;
      std::memset(r.name.chars, c, PLAYER_NAME_LENGTH);
      scrambleRecord(r, static_cast<std::uint8_t>(key));
      // A set drops duplicates, so 15 entries mean that no two positions gave the same byte.
      const std::set<char> distinct(r.name.chars, r.name.chars + PLAYER_NAME_LENGTH);
      ASSERT_EQ(distinct.size(), static_cast<std::size_t>(PLAYER_NAME_LENGTH)) << "key " << key << ", char " << c;
    }
  }
}

TEST(RecordScramblingTest, EveryKeyScramblesTheDefaultRecordItsOwnWay) {
  std::set<std::string> forms;
  for (int key = 0; key < 256; ++key) {
    ResultRecord r = defaultResult();
    scrambleRecord(r, static_cast<std::uint8_t>(key));
    // Names go in as 15 bytes and numbers as 6, so one kind can never match the other. 256 keys
    // with two pieces each make 512 entries only if none repeats.
    forms.insert(packed(r).substr(1, 15));
    forms.insert(packed(r).substr(16));
  }
  EXPECT_EQ(forms.size(), 512u) << "no two keys share a scrambled name or scrambled numbers";
}

TEST(RecordScramblingTest, RecordBytesAreLittleEndianAfterTheName) {
  ResultRecord r = makeRecord("Ana", 0x0605, 0x0201, 0x0403);
  const std::string bytes = packed(r);
  // Time, mines and points follow the name, low byte first: 0x0201 becomes 01 02. The literal is
  // split after \x0F because the A of Ana would be read as a hex digit.
  EXPECT_EQ(bytes, std::string("\x0F"
                               "Ana            "
                               "\x01\x02\x03\x04\x05\x06",
                               RESULT_RECORD_SIZE));
  RecordBytes raw;
  std::memcpy(raw, bytes.data(), RESULT_RECORD_SIZE);
  EXPECT_EQ(unpackRecord(raw), r);
  raw[0] = 200;  // only a file made elsewhere has such a length
  // The length is cut to the 15 characters that a name can hold, which keeps later loops over the
  // name inside its array.
  EXPECT_EQ(unpackRecord(raw).name.length, PLAYER_NAME_LENGTH);
}

}  // namespace
}  // namespace minas
