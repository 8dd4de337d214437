#include "platform/screen/spoken_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/screen_description.h"

namespace minas {
namespace {

struct Said {
  const char* words;
  SpeechKind kind;
  bool kept;
};

// What waits to be told after words handed in turn: a move not yet told
// gives way to the next, what a key did and a reading stay, the end of a
// game drops everything before it.
TEST(SpokenWordsTest, ANewerMoveReplacesAMoveNotYetToldAndTheOutcomeAll) {
  constexpr SpeechKind MOVE = SpeechKind::MOVE, READING = SpeechKind::READING, OUTCOME = SpeechKind::OUTCOME;
  struct Case {
    const char* what;
    std::vector<Said> said;
    const char* told;
    SpeechKind kind;
  } cases[] = {
      {"moves", {{"a", MOVE, false}, {"b", MOVE, false}, {"c", MOVE, false}}, "c\n", MOVE},
      {"what a key did stays",
       {{"se abren 3\nfila 1", MOVE, true}, {"b", MOVE, false}},
       "se abren 3\nfila 1\nb\n",
       MOVE},
      {"a reading stays",
       {{"a", MOVE, false}, {"fila 1: x", READING, false}, {"b", MOVE, false}},
       "a\nfila 1: x\nb\n",
       READING},
      {"the outcome", {{"a", MOVE, true}, {"r", READING, false}, {"FIN", OUTCOME, false}}, "FIN\n", OUTCOME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    describeScreen("Pantalla de prueba");
    for (const Said& s : c.said) sayWords(s.words, s.kind, s.kept);
    FixedText<SPOKEN_CAPACITY> told;
    SpeechKind kind = SpeechKind::SCREEN;
    takeSaidWords(told, kind);
    EXPECT_EQ(told.view(), c.told);
    EXPECT_EQ(kind, c.kind);
    takeSaidWords(told, kind);
    EXPECT_EQ(told.view(), "") << "taken once";
  }
  describeScreen("Pantalla de prueba");
  sayWords("FIN", OUTCOME);
  EXPECT_TRUE(spokenWords().concluded);
  describeScreen("Otra pantalla");
  EXPECT_FALSE(spokenWords().concluded) << "a new screen starts afresh";
}

}  // namespace
}  // namespace minas
