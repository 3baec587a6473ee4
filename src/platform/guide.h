#pragma once
// The strategy-guide reader: turns the guide document "<path>_<lang>.xml"
// into the record the guide widget builds its pages from:
//
//   {"toc": {"header": text, "chapters": [text, ...]},
//    "chapters": [{"header": text,
//                  "pages": [{"text": text, "images": [{"src": file name[, "words": text]}, ...]}, ...]}, ...]}
//
// A page's text is its items joined with the marker "&nl&". The document:
//
//   <guide>
//     <toc header="Contents">
//       <entry>Chapter 1</entry>
//     </toc>
//     <chapter header="Chapter 1">
//       <page>
//         <item>Take the key.</item>
//         <item>Open the door.</item>
//         <image src="door.jpg">the door, shut</image>
//       </page>
//     </chapter>
//   </guide>
//
// A missing or malformed file gives one log line and the empty guide (a toc
// without header or entries, no chapters). A page may list more pictures
// than a page layout holds (six); they are kept and the widget takes the
// first six. An image without "src" is skipped with a log line. A picture's
// words (the element's text, kept as "words" when there is one) are what
// the page and the enlarged picture say under it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/service.h"
#include "platform/value.h"

namespace plat {

class Platform;

class GuideReader : public Service {
 public:
  // Nothing of it steps with the clock.
  std::uint64_t QuietFrames(double, std::uint64_t limit) const override { return limit; }
  static constexpr std::size_t kLayoutPictures = 6;

  explicit GuideReader(Platform& p);

  // `path` as the logic names it ("assets/interface/guide/guide"); the file
  // read is <assets>/interface/guide/guide_<lang>.xml.
  Value Read(std::string_view path, std::string_view lang);
  // With the device's language.
  Value Read(std::string_view path);

  // The guide record of a document's text; the empty guide and `error` set
  // when it does not parse or is no guide. Lesser faults go to `warnings`.
  static Value Parse(std::string_view xml, std::string* error = nullptr,
                     std::vector<std::string>* warnings = nullptr);
  static Value Empty();

  // The file of the last read, whether it was there and whether it gave a guide.
  const std::string& LastFile() const { return last_file_; }
  bool LastFound() const { return last_found_; }
  bool LastOk() const { return last_ok_; }


 private:

  Platform& plat_;
  std::string last_file_;
  bool last_found_ = false;
  bool last_ok_ = false;
};

}  // namespace plat
