/*
 * Loads a guide document for one language and turns its XML into a record. Read builds the file
 * name, takes in the whole text and passes it to Parse, which touches neither files nor the log
 * and reports through its two optional outputs. Read then logs the outcome and keeps it in the
 * last_ fields, which describe the latest read only.
 */
#include "platform/guide.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/platform.h"

namespace plat {

namespace {

constexpr std::string_view kItemMarker = "&nl&";

}  // namespace

GuideReader::GuideReader(Platform& p) : Service(p.trace()), plat_(p) {}

// Serves both as the result of a failure and as the record Parse starts filling, so callers find
// the same keys either way.
Value GuideReader::Empty() {
  return Value{{"toc", {{"header", ""}, {"chapters", Value::array()}}}, {"chapters", Value::array()}};
}

Value GuideReader::Parse(std::string_view xml, std::string* error, std::vector<std::string>* warnings) {
  // A caller that passes no list simply loses the warnings; parsing is unaffected.
  auto warn = [&](std::string w) {
    if (warnings) warnings->push_back(std::move(w));
  };
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return Empty();
  }
  const pugi::xml_node root = doc.child("guide");
  if (!root) {
    if (error) *error = "no <guide> element";
    return Empty();
  }
  Value out = Empty();
  if (const pugi::xml_node toc = root.child("toc")) {
    // A missing header attribute reads as an empty string, not as an error.
    out["toc"]["header"] = toc.attribute("header").as_string();
    for (const pugi::xml_node e : toc.children("entry")) out["toc"]["chapters"].push_back(e.text().as_string());
  } else {
    warn("no <toc>: the contents are empty");
  }
  int chapter_no = 0;
  for (const pugi::xml_node ch : root.children("chapter")) {
    ++chapter_no;
    Value chapter{{"header", ch.attribute("header").as_string()}, {"pages", Value::array()}};
    int page_no = 0;
    for (const pugi::xml_node pg : ch.children("page")) {
      ++page_no;
      std::string text;
      bool first = true;
      for (const pugi::xml_node item : pg.children("item")) {
        // The marker goes between items: "A" and "B" give "A&nl&B". An empty item still counts,
        // and a page without items has empty text.
        if (!first) text += kItemMarker;
        text += item.text().as_string();
        first = false;
      }
      Value images = Value::array();
      for (const pugi::xml_node img : pg.children("image")) {
        const pugi::xml_attribute src = img.attribute("src");
        // Covers both a missing attribute and an empty one.
        if (!src || !*src.value()) {
          warn("chapter " + std::to_string(chapter_no) + " page " + std::to_string(page_no) +
               ": an image without src is skipped");
          continue;
        }
        Value image{{"src", src.value()}};
        if (const std::string words = img.text().as_string(); !words.empty()) image["words"] = words;
        images.push_back(std::move(image));
      }
      // Only a warning: with seven pictures the record still holds seven.
      if (images.size() > kLayoutPictures)
        warn("chapter " + std::to_string(chapter_no) + " page " + std::to_string(page_no) + " has " +
             std::to_string(images.size()) + " pictures; a page shows " + std::to_string(kLayoutPictures));
      chapter["pages"].push_back(Value{{"text", std::move(text)}, {"images", std::move(images)}});
    }
    out["chapters"].push_back(std::move(chapter));
  }
  return out;
}

Value GuideReader::Read(std::string_view path, std::string_view lang) {
  const std::string name = std::string(path) + "_" + std::string(lang) + ".xml";
  const auto file = plat_.AssetPath(name);
  // The three fields are set before the file is opened, so an early return cannot leave the state
  // of a previous read behind.
  last_file_ = file.string();
  last_found_ = false;
  last_ok_ = false;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Note("[guide] no guide document " + last_file_ + ": the guide is empty");
    return Empty();
  }
  last_found_ = true;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  std::vector<std::string> warnings;
  Value guide = Parse(ss.str(), &error, &warnings);
  // The error text is what tells failure from success, as a valid guide may be just as empty.
  // LastFound is then true while LastOk stays false.
  if (!error.empty()) {
    Note("[guide] malformed guide document " + last_file_ + " (" + error + "): the guide is empty");
    return guide;
  }
  for (auto& w : warnings) Note("[guide] " + last_file_ + ": " + w);
  last_ok_ = true;
  std::size_t pages = 0;
  for (const auto& ch : guide["chapters"]) pages += ch["pages"].size();
  Note("[guide] read " + last_file_ + ": " + std::to_string(guide["chapters"].size()) + " chapters, " +
       std::to_string(pages) + " pages");
  return guide;
}

// The language is looked up at each call, so a change of it takes effect with the next read.
Value GuideReader::Read(std::string_view path) { return Read(path, plat_.device().language); }

}  // namespace plat
