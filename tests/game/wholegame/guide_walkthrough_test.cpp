// The strategy guide as the walkthrough of the four chapters: the English
// document read as the game reads it, against the chapters' own files. Every
// room, scene and minigame has a page that names it as `look` does, in the
// order the chapter plays; the book's limits hold; no page shows a raw id.
// The sittings played by the guide alone (tests/playthrough/guide) follow
// it: every command stands under the page and the step it quotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/guide.h"
#include "platform/value.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

plat::Value ReadJson(const fs::path& file) { return plat::Value::parse(ReadText(file)); }

// The story chapters in order, then the bonus chapter: the guide's chapters.
const std::vector<std::string> kChapters = {"level1", "level2", "level3", "level4"};

class GuideWalkthrough : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    guide_ = plat::GuideReader::Parse(ReadText(hoatest::RepoAssets() / "interface/guide/guide_en.xml"), &error);
    ASSERT_TRUE(error.empty()) << error;
    strings_ = ReadJson(hoatest::RepoAssets() / "strings.json");
  }
  // The words `look` gives a room, scene, minigame or close-up.
  std::string Label(const std::string& name) const {
    return plat::Str(plat::Member(strings_, "lbl_" + name));
  }
  plat::Value guide_;
  plat::Value strings_;
};

TEST_F(GuideWalkthrough, ContentsFitTheBookAndEachEntryOpensItsChapter) {
  const plat::Value book = ReadJson(hoatest::RepoAssets() / "interface/int_strategy_guide_impl.json");
  std::size_t slots = 0;
  for (const plat::Value& o : book["objects"])
    if (plat::Str(plat::Member(o, "name")).starts_with("obj_int_strategy_guide_toc_chapter_")) ++slots;
  const plat::Value& entries = guide_["toc"]["chapters"];
  EXPECT_LE(entries.size(), slots);
  ASSERT_EQ(guide_["chapters"].size(), kChapters.size());
  ASSERT_EQ(entries.size(), kChapters.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i], guide_["chapters"][i]["header"]) << "entry " << i + 1;
    EXPECT_FALSE(guide_["chapters"][i]["pages"].empty()) << "entry " << i + 1;
  }
}

TEST_F(GuideWalkthrough, EveryPictureFitsItsPageShowsAPlaceOfItsChapterAndHasWords) {
  for (std::size_t c = 0; c < kChapters.size(); ++c) {
    const plat::Value chapter = ReadJson(hoatest::RepoAssets() / "levels" / kChapters[c] / "chapter.json");
    std::set<std::string> places;
    for (const plat::Value& r : chapter["rooms"]) places.insert(plat::Str(r));
    for (const auto& [room, closeups] : chapter["closeups"].items())
      for (const auto& [closeup, at] : closeups.items()) places.insert(closeup);
    int page_no = 0;
    for (const plat::Value& page : guide_["chapters"][c]["pages"]) {
      ++page_no;
      SCOPED_TRACE(kChapters[c] + " page " + std::to_string(page_no));
      EXPECT_LE(page["images"].size(), plat::GuideReader::kLayoutPictures);
      for (const plat::Value& image : page["images"]) {
        const std::string src = plat::Str(image["src"]);
        const std::string stem = src.substr(0, src.rfind('.'));
        EXPECT_TRUE(places.count(stem)) << src << " names no room, close-up or puzzle of the chapter";
        EXPECT_EQ(plat::Str(plat::Member(image, "words")), Label(stem)) << src;
      }
    }
  }
}

// A room's place in the play: its first visit or its end in the chapter's
// list of progress names; the chapter's start room comes first.
int PlayOrder(const plat::Value& chapter, const std::string& room) {
  const std::string key = room.substr(room.find('_') + 1);
  int index = 0;
  for (const plat::Value& stretch : chapter["progress"])
    for (const plat::Value& name : stretch["names"]) {
      const std::string n = plat::Str(name);
      for (const char* head : {"opn_", "win_"})
        if (n == head + key) return index;
      ++index;
    }
  return -1;
}

// The text names the place as a phrase of its own ("the cave" is not named
// by "the mouth of the cave").
bool Names(const std::string& text, const std::string& label) {
  for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
    const std::string before = text.substr(0, at);
    const char after = at + label.size() < text.size() ? text[at + label.size()] : '.';
    const bool starts = before.empty() || before.ends_with(": ") || before.ends_with(", ") || before.ends_with("&nl&") ||
                        before.ends_with(" to ") || before.ends_with(" into ");
    if (starts && (after == ',' || after == '.' || after == ';' || after == ':')) return true;
  }
  return false;
}

TEST_F(GuideWalkthrough, EveryRoomSceneAndMinigameHasAPageThatNamesItInTheChaptersOrder) {
  for (std::size_t c = 0; c < kChapters.size(); ++c) {
    SCOPED_TRACE(kChapters[c]);
    const plat::Value chapter = ReadJson(hoatest::RepoAssets() / "levels" / kChapters[c] / "chapter.json");
    std::vector<std::string> pages;
    for (const plat::Value& page : guide_["chapters"][c]["pages"]) pages.push_back(plat::Str(page["text"]));
    // (order in play, first page naming it, room)
    std::vector<std::tuple<int, std::size_t, std::string>> found;
    for (const plat::Value& r : chapter["rooms"]) {
      const std::string room = plat::Str(r);
      const std::string label = Label(room);
      ASSERT_FALSE(label.empty()) << room << " has no words in `look`";
      const auto at = std::find_if(pages.begin(), pages.end(), [&](const std::string& text) { return Names(text, label); });
      EXPECT_NE(at, pages.end()) << room << " (\"" << label << "\") is on no page";
      if (at != pages.end()) found.emplace_back(PlayOrder(chapter, room), at - pages.begin(), room);
    }
    std::sort(found.begin(), found.end());
    for (std::size_t i = 1; i < found.size(); ++i)
      EXPECT_LE(std::get<1>(found[i - 1]), std::get<1>(found[i]))
          << std::get<2>(found[i - 1]) << " comes before " << std::get<2>(found[i]) << " in play, but not in the guide";
  }
}

TEST_F(GuideWalkthrough, NoPageShowsAnIdInsteadOfWords) {
  const std::regex id(R"(\b[a-z]+_[a-z0-9]+(_[a-z0-9]+)*\b)");
  for (const plat::Value& chapter : guide_["chapters"]) {
    int page_no = 0;
    for (const plat::Value& page : chapter["pages"]) {
      ++page_no;
      const std::string text = plat::Str(page["text"]);
      std::smatch m;
      EXPECT_FALSE(std::regex_search(text, m, id))
          << plat::Str(chapter["header"]) << " page " << page_no << " shows " << m.str();
    }
  }
}

// "Click the lamp." quoted from a page whose item says "Click the lamp,
// twice.", or one find of "Find and click: a, b, c.".
bool Quotes(const std::string& page, std::string step) {
  if (!step.empty() && step.back() == '.') step.pop_back();
  const std::string finds = "Find and click: ";
  if (step.starts_with(finds)) {
    const std::string what = step.substr(finds.size());
    for (std::size_t at = page.find(finds); at != std::string::npos; at = page.find(finds, at + 1)) {
      const std::size_t end = page.find("&nl&", at);
      const std::string item = page.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (item.find(what) != std::string::npos) return true;
    }
    return false;
  }
  return page.find(step) != std::string::npos;
}

// The words `look` gives a scene object: its label, the name's numbered
// stem's label, with the texts it names filled in; "" when it has none.
std::string ObjectLabel(const plat::Value& strings, std::string name) {
  std::string label;
  for (std::string stem = name; !stem.empty();) {
    if (strings.contains("lbl_" + stem)) {
      label = plat::Str(strings["lbl_" + stem]);
      break;
    }
    const std::size_t cut = stem.find_last_of('_');
    if (cut == std::string::npos || stem.find_first_not_of("0123456789", cut + 1) != std::string::npos) break;
    stem = stem.substr(0, cut);
  }
  for (std::size_t at = label.find('{'); at != std::string::npos; at = label.find('{', at + 1)) {
    const std::size_t end = label.find('}', at);
    if (end == std::string::npos) break;
    const std::string id = label.substr(at + 1, end - at - 1);
    if (strings.contains(id)) label.replace(at, end - at + 1, plat::Str(strings[id]));
  }
  return label;
}

TEST_F(GuideWalkthrough, EachCommandOfTheGuidesSittingsStandsUnderTheStepItFollows) {
  // The puzzles' moves, the chase's steering and the hair dryer's place
  // follow the rule their page gives, not a step of their own.
  const std::set<std::string> by_the_rule = {"the puzzle, as the page tells it.",
                                             "the chase: move into the free lane before a car ahead reaches you.",
                                             "the hair dryer, as the page tells it."};
  const fs::path folder = hoatest::RepoAssets().parent_path() / "tests/playthrough/guide";
  const std::vector<std::string> sittings = {"10_level1.hoa", "20_level2.hoa", "30_level3.hoa", "40_level4.hoa"};
  const std::string first_page = plat::Str(guide_["chapters"][0]["pages"][0]["text"]);
  const std::regex page_note(R"(^# page (\d+): (.*)$)");
  const std::string advice_note = "# the guide's first page: ";
  for (std::size_t c = 0; c < sittings.size(); ++c) {
    SCOPED_TRACE(sittings[c]);
    const plat::Value& pages = guide_["chapters"][c]["pages"];
    std::istringstream in(ReadText(folder / sittings[c]));
    std::string line, under;
    int number = 0, commands = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch m;
      if (std::regex_match(line, m, page_note)) {
        const std::size_t page = std::stoul(m[1]);
        ASSERT_TRUE(page >= 1 && page <= pages.size()) << "line " << number << ": no page " << page;
        if (!by_the_rule.count(m[2])) {
          EXPECT_TRUE(Quotes(plat::Str(pages[page - 1]["text"]), m[2])) << "line " << number << ": " << line;
        }
        under = line;
      } else if (line.starts_with(advice_note)) {
        EXPECT_TRUE(Quotes(first_page, line.substr(advice_note.size()))) << "line " << number << ": " << line;
        under = line;
      } else if (line.starts_with("click ") || line.starts_with("drag ") || line.starts_with("press ") ||
                 line.starts_with("release ")) {
        ++commands;
        // A step that names what to click names it as `look` does.
        const std::string target = line.substr(line.find(' ') + 1);
        const std::string step = under.substr(under.find(": ") + 2);
        for (const char* verb : {"Take ", "Click ", "Look closer at ", "Go in: "}) {
          const std::string label = ObjectLabel(strings_, target);
          if (line.starts_with("click ") && step.starts_with(verb) && !label.empty()) {
            EXPECT_NE(step.find(label), std::string::npos)
                << "line " << number << ": " << line << " is \"" << label << "\", but the step says " << step;
          }
        }
        EXPECT_FALSE(under.empty()) << "line " << number << ": " << line << " follows no step of the guide";
        under.clear();
      } else if (line.starts_with("#") || line.empty()) {
        under.clear();
      }
      // A wait or an expect keeps the step it stands under.
    }
    EXPECT_GT(commands, 0);
  }
}

}  // namespace
