/*
 * Reads the guide document into a contents list and a flat list of pages, then shows one of them
 * at a time. Buttons and chapter clicks set current_page_ and call ShowPage, which starts the old
 * page's hide animation; its end comes back through EventAnimEnd, which calls LayOut to fill the
 * new page and bring it in. event_anim_end carries the data from one step to the next, so a record
 * must be stored before its animation starts. Pages are numbered from 1 through the whole
 * document, with kContents and kEmptyPage as special numbers.
 */
#include "game/shared/interface/int_strategy_guide.h"

#include <algorithm>
#include <utility>

#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "platform/guide.h"
#include "platform/mobile.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

constexpr std::string_view kItemMarker = "&nl&";
constexpr std::string_view kSkinPath = "assets/interface/int_strategy_guide_impl";
constexpr std::string_view kGuideLanguages[] = {"en", "ja", "ru", "de", "fr"};


// "- first\n- second" from "first&nl&second".
std::string Bulleted(std::string_view text) {
  std::string out = "- ";
  out.reserve(text.size() + 8);
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(kItemMarker, at);
    out.append(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    out.append("\n- ");
    at = next + kItemMarker.size();
  }
  return out;
}

// Everything before the last `c` ("" when there is none); the whole text
// when `whole_if_none`.
std::string_view Before(std::string_view s, char c, bool whole_if_none) {
  // With '/' "a/b/guide" gives "a/b"; with '.' "map.png" gives "map", and "map" stays whole only
  // when whole_if_none is set.
  const std::size_t at = s.rfind(c);
  if (at == std::string_view::npos) return whole_if_none ? s : std::string_view();
  return s.substr(0, at);
}

}  // namespace

int_strategy_guide::int_strategy_guide(plat::Platform& p) : WidgetCore(p) {
  // Without a page: the contents.
  Bind("Show", [this](const Value& page) { Show(plat::ToInt(page, kContents)); });
  Bind("Hide", &int_strategy_guide::Hide);
  Bind("isActive", [this] { return isActive(); });
  Bind("ButtonCloseMouseDown", &int_strategy_guide::ButtonCloseMouseDown);
  Bind("ButtonTOCMouseDown", &int_strategy_guide::ButtonTOCMouseDown);
  Bind("ButtonNextMouseDown", &int_strategy_guide::ButtonNextMouseDown);
  Bind("ButtonPrevMouseDown", &int_strategy_guide::ButtonPrevMouseDown);
  Bind("ChapterMouseDown", [this](const Value& page) { ChapterMouseDown(plat::ToInt(page, kContents)); });
  Bind("ImageShow", [this](int slot) { ImageShow(slot); });
  Bind("ImageHide", &int_strategy_guide::ImageHide);
  Bind("ImageSet", [this](int slot) { ImageSet(slot); });
}

void int_strategy_guide::Init(int pos_z) {
  LoadImplementation("strategy_guide");
  // Hung under the interface only while open.
  plat_.scene().Set(Root(), plat::Prop::Z, pos_z);
  event_anim_end.clear();
  toc_header_.clear();
  toc_.clear();
  pages_.clear();
  // No page yet also means no document yet: the next Show sees this and calls Build.
  current_page_.reset();
  last_kind_ = PageKind::None;
  slot_images_ = {};
  slot_words_ = {};
  active_ = false;
  PAGE_CHANGE_TIME = 0.2;
  SubscribeTexturesChanged();
}

// Null when there is no skin or it is of another class; page changes then run without animation,
// through direct calls of EventAnimEnd.
StrategyGuideSkin* int_strategy_guide::Skin() const { return dynamic_cast<StrategyGuideSkin*>(Impl()); }

void int_strategy_guide::Error(std::string_view text) const {
  plat_.trace().Log("[ interface.ERROR ][ int_strategy_guide ] " + std::string(text));
}

std::string int_strategy_guide::SlotName(int slot) { return "obj_int_strategy_guide_page_image_" + std::to_string(slot); }
std::string int_strategy_guide::SlotSprite(int slot) { return "spr_int_strategy_guide_page_image_" + std::to_string(slot); }
std::string int_strategy_guide::SlotText(int slot) { return "txt_int_strategy_guide_page_image_" + std::to_string(slot); }
std::string int_strategy_guide::TocSlotName(int entry) { return "obj_int_strategy_guide_toc_chapter_" + std::to_string(entry); }
std::string int_strategy_guide::TocTextName(int entry) { return "txt_int_strategy_guide_toc_chapter_" + std::to_string(entry); }

// Slots count from 1. Numbers outside the range get a static empty string, since the returned
// reference must outlive the call.
const std::string& int_strategy_guide::SlotImage(int slot) const {
  static const std::string kNone;
  if (slot < 1 || slot > static_cast<int>(slot_images_.size())) return kNone;
  return slot_images_[static_cast<std::size_t>(slot - 1)];
}

const std::string& int_strategy_guide::SlotWords(int slot) const {
  static const std::string kNone;
  if (slot < 1 || slot > static_cast<int>(slot_words_.size())) return kNone;
  return slot_words_[static_cast<std::size_t>(slot - 1)];
}

// Off mobile devices the guide is read in English whatever the device says; on them, a language
// outside kGuideLanguages falls back to English too.
std::string int_strategy_guide::GuideLanguage() const {
  if (!plat_.device().IsMobile()) return "en";
  const std::string& lang = plat_.mobile().Language();
  for (std::string_view l : kGuideLanguages)
    if (lang == l) return lang;
  return "en";
}

// --- the document --------------------------------------------------------------------------

void int_strategy_guide::Build() {
  const std::string resource = plat_.scene().GetResource(Root());
  const std::string lang = GuideLanguage();
  Value guide = plat_.guide().Read(resource, lang);
  // The guide may not come in every language the device can have.
  if (!plat_.guide().LastFound() && lang != "en") guide = plat_.guide().Read(resource, "en");
  // Pictures lie beside the document: resource "a/b/guide" gives "a/b/screens/", and a src of
  // "map.png" below then becomes "a/b/screens/map".
  const std::string screens = std::string(Before(resource, '/', false)) + "/screens/";

  toc_header_ = plat::Str(plat::Member(plat::Member(guide, "toc"), "header"));
  toc_.clear();
  for (const Value& text : plat::Member(plat::Member(guide, "toc"), "chapters"))
    toc_.push_back({plat::Str(text), 0});
  pages_.clear();
  const Value& chapters = plat::Member(guide, "chapters");
  if (!chapters.is_array()) return;
  for (const Value& chapter : chapters) {
    const std::string header = plat::Str(plat::Member(chapter, "header"));
    auto entry = std::find_if(toc_.begin(), toc_.end(), [&](const TocEntry& e) { return e.text == header; });
    // Contents entries find their chapter by equal header text. The page is the next one to be
    // added: a first chapter of two pages gets 1, the second gets 3. Page 0 marks an entry not
    // matched yet, so a later chapter with the same header does not move it.
    if (entry != toc_.end() && entry->page == 0) entry->page = static_cast<int>(pages_.size()) + 1;
    const Value& pages = plat::Member(chapter, "pages");
    if (!pages.is_array()) continue;
    for (const Value& page : pages) {
      Page out{plat::Str(plat::Member(page, "text")), header, {}, {}};
      const Value& images = plat::Member(page, "images");
      if (images.is_array()) {
        for (const Value& image : images) {
          // A page shows at most six; the reader has said so in its log.
          if (out.images.size() == StrategyGuideSkin::kSlots) break;
          const std::string src = plat::Str(plat::Member(image, "src"));
          // Skipped before either push, so images and words keep the same length and index.
          if (src.empty()) continue;
          out.images.push_back(screens + std::string(Before(src, '.', true)));
          out.words.push_back(plat::Str(plat::Member(image, "words")));
        }
      }
      pages_.push_back(std::move(out));
    }
  }
}

// --- opening and closing -------------------------------------------------------------------

void int_strategy_guide::Show(int page) {
  plat::Scene& s = plat_.scene();
  active_ = true;
  // A page object left over from the last opening must neither show nor
  // take clicks, nor finish a page change of that opening.
  for (PageKind k : {PageKind::Toc, PageKind::Page, PageKind::Empty}) {
    const std::string_view obj = KindObject(k);
    plat_.anim().Stop(obj, plat::Channel::Alpha);
    s.Set(obj, plat::Prop::Alpha, 0);
    s.SetActive(obj, false);
    s.SetVisible(obj, false);
    s.SetInput(obj, false);
  }
  const interface* m = interface::Of(plat_);
  s.Attach(Root(), m ? std::string_view(m->originhub) : plat::LayerName(plat::Layer::InterfaceInternal));
  // Must precede ShowPage: with no last kind the page is laid out at once instead of waiting for
  // an old one to go.
  last_kind_ = PageKind::None;
  if (!current_page_) Build();
  current_page_ = page;
  ShowPage(page);
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  event_anim_end["show"] = Value::object();
  if (WidgetImpl* impl = Impl()) impl->ShowAnim("show");
}

void int_strategy_guide::Hide() {
  if (!active_) return;
  active_ = false;
  plat_.scene().SetInput(kImplRoot, false);
  event_anim_end["hide"] = Value::object();
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

void int_strategy_guide::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  // The record is moved out and erased before it is acted on. LayOut below stores new records and,
  // without a skin, calls this method again, and a second report of the same event finds nothing
  // and is ignored.
  const Value record = std::move(it->second);
  event_anim_end.erase(it);
  if (event_id == "show") {
    s.SetInput(kImplRoot, true);
  } else if (event_id == "hide") {
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
    s.Detach(Root());
  } else if (event_id.ends_with("_show_first")) {
    const std::string old = plat::Str(plat::Member(record, "object"));
    // Switched off before LayOut, because old and new may be one object: going from page 3 to page
    // 4 both are kPage, and the other order would leave the new page hidden.
    s.SetActive(old, false);
    s.SetVisible(old, false);
    LayOut(plat::ToInt(plat::Member(record, "page")));
  } else if (event_id.ends_with("_show_last")) {
    s.SetInput(plat::Str(plat::Member(record, "object")), true);
  }
}

// --- pages ---------------------------------------------------------------------------------

std::string_view int_strategy_guide::KindObject(PageKind k) {
  switch (k) {
    case PageKind::Toc: return kToc;
    case PageKind::Page: return kPage;
    case PageKind::Empty: return kEmpty;
    case PageKind::None: break;
  }
  return {};
}

std::string_view int_strategy_guide::KindName(PageKind k) {
  switch (k) {
    case PageKind::Toc: return "toc";
    case PageKind::Page: return "page";
    case PageKind::Empty: return "empty";
    case PageKind::None: break;
  }
  return {};
}

int_strategy_guide::PageKind int_strategy_guide::KindOf(int p, std::size_t pages) {
  if (p == kContents) return PageKind::Toc;
  if (p == kEmptyPage) return PageKind::Empty;
  // With five pages 1 to 5 are pages and 6 is None, which both ShowPage and LayOut ignore.
  if (p >= 1 && static_cast<std::size_t>(p) <= pages) return PageKind::Page;
  return PageKind::None;
}

void int_strategy_guide::ShowPage(int p) {
  const PageKind next = KindOf(p, pages_.size());
  // A page the document does not have: what is on screen stays.
  if (next == PageKind::None) return;
  if (last_kind_ == PageKind::None) {
    LayOut(p);
    return;
  }
  const std::string old(KindObject(last_kind_));
  plat_.scene().SetInput(old, false);
  // The event is named after the page to come, not the one leaving: from contents to page 2 it is
  // "page_show_first", with the contents object and 2 in its record. A newer request for the same
  // kind of page overwrites the record.
  const std::string event = std::string(KindName(next)) + "_show_first";
  event_anim_end[event] = Value{{"object", old}, {"page", p}};
  if (StrategyGuideSkin* skin = Skin())
    skin->PageHideAnim(old, event);
  else
    EventAnimEnd(event);
}

void int_strategy_guide::LayOut(int p) {
  const PageKind kind = KindOf(p, pages_.size());
  if (kind == PageKind::None) return;
  const std::string obj(KindObject(kind));
  plat::Scene& s = plat_.scene();
  s.SetActive(obj, true);
  s.SetVisible(obj, true);
  switch (kind) {
    case PageKind::Toc: LayOutToc(); break;
    case PageKind::Page: LayOutPage(p); break;
    default: LayOutEmpty(); break;
  }
  const std::string event = std::string(KindName(kind)) + "_show_last";
  event_anim_end[event] = Value{{"object", obj}};
  if (StrategyGuideSkin* skin = Skin())
    skin->PageShowAnim(obj, event);
  else
    EventAnimEnd(event);
}

void int_strategy_guide::SetTitleAndCount(int p, std::string_view title) {
  plat::Scene& s = plat_.scene();
  Value& profile = plat_.profile_global();
  rec::Set(profile, rec::strategy_guide_page, p);
  s.SetText(kTitle, title);
  // The count shown is one more than the page number: page 3 reads "4". From -1 downwards it is
  // blank and the stored page becomes kContents.
  if (p + 1 <= 0) {
    s.SetText(kCount, "");
    rec::Set(profile, rec::strategy_guide_page, kContents);
  } else {
    s.SetText(kCount, std::to_string(p + 1));
  }
}

void int_strategy_guide::LayOutToc() {
  last_kind_ = PageKind::Toc;
  SetTitleAndCount(kContents, toc_header_);
  plat::Scene& s = plat_.scene();
  plat::Input& in = plat_.input();
  for (std::size_t i = 0; i < toc_.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const std::string slot = TocSlotName(n);
    // A contents list longer than the visible slots does not stop the loop: an entry without a
    // visible slot is logged and passed over.
    if (!s.Visible(slot)) {
      Error("Object < " + slot + " > missing!");
      continue;
    }
    const std::string text = TocTextName(n);
    s.SetText(text, toc_[i].text);
    // Clickable over the text as drawn.
    const plat::Point size = s.DrawnSize(text);
    const plat::Point at = s.GetPos(text);
    // The rectangle is built around the text's centre: position (100, 200), offset (50, 0) and
    // drawn size 80 by 20 give a centre of (150, 200) and a rectangle at (110, 190).
    const double cx = at.x + s.Get(text, plat::Prop::OffsetX);
    const double cy = at.y + s.Get(text, plat::Prop::OffsetY);
    s.SetInputRect(slot, plat::Rect{cx - size.x / 2, cy - size.y / 2, size.x, size.y});
    in.SetHandler(slot, plat::Event::Press, {Name(), "ChapterMouseDown", Value::array({toc_[i].page})});
  }
}

void int_strategy_guide::LayOutPage(int p) {
  last_kind_ = PageKind::Page;
  // LayOut has checked through KindOf that p lies between 1 and the page count, so p - 1 is a
  // valid index.
  const Page& page = pages_[static_cast<std::size_t>(p - 1)];
  SetTitleAndCount(p, page.header);
  plat::Scene& s = plat_.scene();
  const StrategyGuideSkin* skin = Skin();
  const std::size_t count = std::min(page.images.size(), StrategyGuideSkin::kSlots);
  const StrategyGuideSkin::PageLayout layout = skin ? skin->PAGE_CONTENT_DATA[count] : StrategyGuideSkin::PageLayout{};
  // The width limit comes first, since line breaks and so the height read below depend on it.
  s.Set(kPageText, plat::Prop::WidthLimit, layout.text_width);
  s.SetText(kPageText, Bulleted(page.text));
  // Moves the text down by half its height, 60 for a height of 120, so that long and short texts
  // start at the same top edge.
  s.Set(kPageText, plat::Prop::OffsetY, s.DrawnSize(kPageText).y / 2);
  // Goes over all slots, not just the filled ones, to take away pictures left from the page
  // before.
  for (std::size_t i = 0; i < StrategyGuideSkin::kSlots; ++i) {
    const std::string slot = SlotName(static_cast<int>(i) + 1);
    const bool shown = i < count;
    if (shown) {
      const plat::Point at = i < layout.images.size() ? layout.images[i] : plat::Point{};
      s.SetPos(slot, at.x, at.y);
      s.SetResource(SlotSprite(static_cast<int>(i) + 1), page.images[i]);
      slot_images_[i] = page.images[i];
      slot_words_[i] = page.words[i];
    } else {
      // An empty name also makes ImageShow and ImageSet ignore the slot.
      slot_images_[i].clear();
      slot_words_[i].clear();
    }
    s.SetText(SlotText(static_cast<int>(i) + 1), slot_words_[i]);
    s.SetActive(slot, shown);
    s.SetVisible(slot, shown);
    s.SetInput(slot, shown);
  }
}

void int_strategy_guide::LayOutEmpty() {
  last_kind_ = PageKind::Empty;
  SetTitleAndCount(kEmptyPage, "");
}

void int_strategy_guide::StdPageShowAnimation(std::string_view object, plat::Action on_end) {
  // Starts from the present alpha, so a fade that meets an unfinished one does not jump.
  const double a = plat_.scene().Get(object, plat::Prop::Alpha);
  plat_.anim().Start(object, plat::Channel::Alpha, {{0, 2, {a}}, {PAGE_CHANGE_TIME, 2, {1.0}}}, std::move(on_end));
}

void int_strategy_guide::StdPageHideAnimation(std::string_view object, plat::Action on_end) {
  const double a = plat_.scene().Get(object, plat::Prop::Alpha);
  plat_.anim().Start(object, plat::Channel::Alpha, {{0, 1, {a}}, {PAGE_CHANGE_TIME, 1, {0.0}}}, std::move(on_end));
}

// --- buttons -------------------------------------------------------------------------------

void int_strategy_guide::ButtonTOCMouseDown() {
  current_page_ = kContents;
  ShowPage(kContents);
}

void int_strategy_guide::ButtonNextMouseDown() {
  const int p = current_page_.value_or(kContents);
  int next = p + 1;
  // After the last page come the contents, and after the contents page 1: with five pages 5 leads
  // to 6, which is too far, and so to kContents.
  if (p == kEmptyPage || next > static_cast<int>(pages_.size())) next = kContents;
  if (p == kContents) next = 1;
  // Taken on before the old page has gone, so quick presses count on from the page asked for, not
  // the one still on screen.
  current_page_ = next;
  ShowPage(next);
}

void int_strategy_guide::ButtonPrevMouseDown() {
  const int p = current_page_.value_or(kContents);
  int prev = p - 1;
  // Backwards the contents lead to the last page, so with five pages to 5; a step that reaches
  // kEmptyPage or less ends at the contents.
  if (p == kContents) prev = static_cast<int>(pages_.size());
  else if (prev <= kEmptyPage) prev = kContents;
  current_page_ = prev;
  ShowPage(prev);
}

void int_strategy_guide::ChapterMouseDown(int page) {
  current_page_ = page;
  ShowPage(page);
}

// --- enlarged picture ----------------------------------------------------------------------

void int_strategy_guide::ImageShow(int slot) {
  if (SlotImage(slot).empty()) return;
  interface* m = interface::Of(plat_);
  if (!m) return;
  const plat::Point from = plat_.scene().ToField(SlotName(slot));
  // The window gets ImageSet and the slot as a call by name, so the picture and its words are
  // filled in by that call and not here.
  m->WindowShow(kSkinPath, kImplRoot, kImageWindow,
                Value{{"call", Name() + ":ImageSet"}, {"args", Value::array({slot})}}, from, plat::Point{512, 384});
}

void int_strategy_guide::ImageSet(int slot) {
  if (SlotImage(slot).empty()) return;
  plat_.scene().SetResource(kImageSprite, SlotImage(slot));
  plat_.scene().SetText(kImageWords, SlotWords(slot));
}

void int_strategy_guide::ImageHide() {
  if (interface* m = interface::Of(plat_)) m->WindowHide(kImageWindow);
}

}  // namespace game
