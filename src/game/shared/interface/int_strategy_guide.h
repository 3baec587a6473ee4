#pragma once
// The strategy guide `int_strategy_guide`: an illustrated walkthrough shown as
// a book over the game. A contents page lists the chapters; then come the
// guide's pages one by one, each with a title, a bulleted text and up to six
// pictures that open enlarged in the window stack. It opens on the page the
// player left it at (`strategy_guide_page` of profile_global).
//
// The guide document is read by the platform's guide reader at the first
// opening after each start of the shell. It is outside input: a missing or
// malformed file opens an empty guide, and a page with more pictures than a
// layout holds shows the first six.
//
// Its root hangs under the interface internal layer only while it is open.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"
#include "platform/scene.h"

namespace game {

// What the guide needs of its skin beyond the common contract.
class StrategyGuideSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;

  static constexpr std::size_t kSlots = 6;

  // The layout of a page with n pictures (n = 0 to 6): the text's greatest
  // width and one position per picture, relative to the page object.
  struct PageLayout {
    double text_width = 400;
    std::vector<plat::Point> images;
  };
  std::array<PageLayout, kSlots + 1> PAGE_CONTENT_DATA{};

  // Fade a page object in or out; report event_id to the guide at the end.
  virtual void PageShowAnim(std::string_view /*object*/, std::string_view /*event_id*/) {}
  virtual void PageHideAnim(std::string_view /*object*/, std::string_view /*event_id*/) {}
};

class int_strategy_guide : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_strategy_guide";
  static constexpr std::string_view kImplRoot = "int_strategy_guide_impl";
  static constexpr std::string_view kToc = "obj_int_strategy_guide_toc";
  static constexpr std::string_view kPage = "obj_int_strategy_guide_page";
  static constexpr std::string_view kEmpty = "obj_int_strategy_guide_empty";
  static constexpr std::string_view kTitle = "txt_int_strategy_guide_title";
  static constexpr std::string_view kCount = "txt_int_strategy_guide_count";
  static constexpr std::string_view kPageText = "txt_int_strategy_guide_page";
  static constexpr std::string_view kImageWindow = "wnd_int_strategy_guide_image";
  static constexpr std::string_view kImageSprite = "spr_int_strategy_guide_image";
  static constexpr std::string_view kImageWords = "txt_int_strategy_guide_image";
  static constexpr int kContents = -1;
  static constexpr int kEmptyPage = 0;

  struct TocEntry {
    std::string text;
    int page = 0;  // first page of the chapter of that title; 0: none
  };
  struct Page {
    std::string text;  // items joined with "&nl&"
    std::string header;  // its chapter's title
    std::vector<std::string> images;  // full picture paths, at most six
    std::vector<std::string> words;   // what each picture shows, in words
  };
  enum class PageKind { None, Toc, Page, Empty };

  explicit int_strategy_guide(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;

  // page: -1 the contents, 0 the empty page, 1.. a guide page.
  void Show(int page);
  bool isActive() const { return active_; }

  void ButtonCloseMouseDown() { Hide(); }
  void ButtonTOCMouseDown();
  void ButtonNextMouseDown();
  void ButtonPrevMouseDown();
  // A contents entry's click: the page it leads to.
  void ChapterMouseDown(int page);

  // The enlarged picture of slot 1 to 6, and its closing.
  void ImageShow(int slot);
  void ImageHide();
  // The window's opening action: the remembered picture of the slot.
  void ImageSet(int slot);

  // The standard page fades (0.2 s), for the skin.
  void StdPageShowAnimation(std::string_view object, plat::Action on_end);
  void StdPageHideAnimation(std::string_view object, plat::Action on_end);

  // The document is "<resource of the root>_<language>.xml"; the language
  // is "en" but on phones and tablets, where it is the device's when the
  // guide comes in it. A language without its document reads the English one.
  std::string GuideLanguage() const;

  // State, for the tests and the front end.
  std::optional<int> CurrentPage() const { return current_page_; }
  PageKind LastPageKind() const { return last_kind_; }
  const std::string& TocHeader() const { return toc_header_; }
  const std::vector<TocEntry>& Toc() const { return toc_; }
  const std::vector<Page>& Pages() const { return pages_; }
  const std::string& SlotImage(int slot) const;
  const std::string& SlotWords(int slot) const;
  static std::string SlotName(int slot);
  // The words under a picture slot.
  static std::string SlotText(int slot);
  static std::string SlotSprite(int slot);
  static std::string TocSlotName(int entry);
  static std::string TocTextName(int entry);

  double PAGE_CHANGE_TIME = 0.2;

 private:
  StrategyGuideSkin* Skin() const;
  void Build();
  // Steps to page p (the current page is already p).
  void ShowPage(int p);
  void LayOut(int p);
  void LayOutToc();
  void LayOutPage(int p);
  void LayOutEmpty();
  void SetTitleAndCount(int p, std::string_view title);
  static std::string_view KindObject(PageKind k);
  static std::string_view KindName(PageKind k);
  static PageKind KindOf(int p, std::size_t pages);
  void Error(std::string_view text) const;

  std::string toc_header_;
  std::vector<TocEntry> toc_;
  std::vector<Page> pages_;
  std::optional<int> current_page_;
  PageKind last_kind_ = PageKind::None;
  std::array<std::string, StrategyGuideSkin::kSlots> slot_images_;
  std::array<std::string, StrategyGuideSkin::kSlots> slot_words_;
  bool active_ = false;
};

}  // namespace game
