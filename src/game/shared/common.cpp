#include "game/shared/common.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "game/module_base.h"
#include "game/shared/above.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/run_time_names.h"
#include "game/shared/saves.h"
#include "game/shared/subroom.h"
#include "platform/cursors.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace game {

namespace {

using plat::Value;

std::optional<std::string> OptStr(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) {
    const double d = v.get<double>();
    const auto i = static_cast<long long>(d);
    if (static_cast<double>(i) == d) return std::to_string(i);
    return v.dump();
  }
  return std::nullopt;
}

std::optional<plat::Point> OptPoint(const Value& v) {
  if (v.is_object() && v.contains("x") && v.contains("y"))
    return plat::Point{plat::Num(v["x"]), plat::Num(v["y"])};
  if (v.is_array() && v.size() >= 2) return plat::Point{plat::Num(v[0]), plat::Num(v[1])};
  return std::nullopt;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

constexpr std::array<std::string_view, 5> kLogTags = {"[ cmn.UNKNOWN ]", "[ cmn.INFO ]   ", "[ cmn.MESSAGE ]",
                                                      "[ cmn.WARNING ]", "[ cmn.ERROR ]  "};

}  // namespace

// --- hubs -------------------------------------------------------------------------------

Hubs* HubsOf(plat::Platform& p) {
  auto* shell = p.modules().Get<common>("common");
  return shell ? &shell->hubs() : nullptr;
}

// --- story-event tables -----------------------------------------------------------------

void NameIndex::Add(Slot& slot, std::string_view key, std::uint32_t hash) {
  slot = Slot{hash, static_cast<std::uint32_t>(keys_.size())};
  keys_.push_back(KeySpan{static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(key.size())});
  chars_.append(key);
}

void NameIndex::Grow() {
  std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.id == kNone) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].id != kNone) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void NameIndex::clear() {
  chars_.clear();
  keys_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{});
}

std::ostream& operator<<(std::ostream& os, const PlaceRef& p) {
  return os << (p.place ? p.place->name() : std::string());
}

// The block the next record goes in: one kept from a fill before, or a new one.
void SubscriberTable::NewBlock() {
  const std::size_t b = used_ / kBlock;
  if (b == blocks_.size()) blocks_.push_back(std::make_unique<Subscriber[]>(kBlock));
  next_ = blocks_[b].get();
  end_ = next_ + kBlock;
}

void SubscriberTable::clear() {
  if (names_.size() > kKeepNames) {
    names_.clear();
    chains_.clear();
  }
  ++round_;
  live_ = 0;
  last_name_ = NameIndex::kNone;
  // Waiting entries still run later, and a running one must not lose its
  // operation: the records stay until a clear finds the queue idle.
  if (!queue_->Empty() || queue_->Scanning()) return;
  // Only operations with a destructor are visited; the others are simply
  // written over by the next adds.
  for (Subscriber* s : to_destroy_) s->func = nullptr;
  to_destroy_.clear();
  used_ = 0;
  next_ = end_ = nullptr;
}

EventQueue::EventQueue() { Place(kInstant); }

void EventQueue::NewPlace(std::string_view room) { places_.emplace_back().name_ = room; }

[[gnu::always_inline]] inline std::size_t EventQueue::Run(QueuePlace& place, std::size_t i, std::uint64_t until) {
  while (i < place.entries_.size() && place.entries_[i].seq < until) {
    // Out of the queue before it runs, so it never runs twice.
    const Subscriber* s = place.entries_[i].s ? Take(place, i) : nullptr;
    ++i;
    if (s && s->func) s->func();
  }
  return i;
}

void EventQueue::Scan(std::string_view room) {
  // Made even when new: a subscriber may queue for it during the scan.
  QueuePlace& own = *Place(room).place;
  QueuePlace& instant = places_.front();
  ++running_;
  struct Guard {
    EventQueue& q;
    ~Guard() {
      if (--q.running_ == 0 && !q.holed_.empty()) q.Sweep();
    }
  } guard{*this};
  if (&own == &instant) {
    Run(own, own.first_, kNoSeq);
    return;
  }
  // Positions are indexes, and the lengths are read again at every step:
  // entries queued by a subscriber are reached by the same scan.
  std::size_t i = own.first_, j = instant.first_;
  while (true) {
    while (i < own.entries_.size() && !own.entries_[i].s) ++i;
    while (j < instant.entries_.size() && !instant.entries_[j].s) ++j;
    const bool has_own = i < own.entries_.size();
    const bool has_instant = j < instant.entries_.size();
    if (!has_own && !has_instant) break;
    // The older of the two heads runs first, and with it every entry of its
    // place older than the other head: queue order across both. An entry
    // queued meanwhile is newer than both heads, so the bound stays true;
    // with the other place empty the bound is what is queued by now.
    if (has_own && (!has_instant || own.entries_[i].seq < instant.entries_[j].seq))
      i = Run(own, i, has_instant ? instant.entries_[j].seq : next_seq_);
    else
      j = Run(instant, j, has_own ? own.entries_[i].seq : next_seq_);
  }
}

void EventQueue::Sweep() {
  for (QueuePlace* p : holed_) {
    // A scan mostly takes every entry of its place.
    if (p->first_ >= p->entries_.size()) {
      p->entries_.clear();
    } else {
      p->entries_.erase(p->entries_.begin(), p->entries_.begin() + static_cast<std::ptrdiff_t>(p->first_));
      std::erase_if(p->entries_, [](const Entry& e) { return !e.s; });
    }
    p->first_ = 0;
    p->holed_ = false;
  }
  holed_.clear();
}

std::vector<const Subscriber*> EventQueue::Entries() const {
  std::vector<const Entry*> live;
  live.reserve(waiting_);
  for (const QueuePlace& place : places_)
    for (const Entry& e : place.entries_)
      if (e.s) live.push_back(&e);
  std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) { return a->seq < b->seq; });
  std::vector<const Subscriber*> out;
  out.reserve(live.size());
  for (const Entry* e : live) out.push_back(e->s);
  return out;
}

void EventQueue::Clear() {
  for (QueuePlace& place : places_) {
    place.entries_.clear();
    place.first_ = 0;
  }
  waiting_ = 0;
}

void CmnHub::AddSubscriber(std::string_view event_name, EventFunc func) {
  shell_->AddSubscriber(event_name, std::move(func));
}
void CmnHub::AddSubscriber(std::string_view event_name, EventFunc func, std::string_view room_name) {
  shell_->AddSubscriber(event_name, std::move(func), room_name);
}
void CmnHub::AddSubscribersToQueue(std::string_view event_name) { shell_->AddSubscribersToQueue(event_name); }
void CmnHub::ExecuteQueue(std::string_view room_name) { shell_->CallRoomEventHandlers(room_name); }
void CmnHub::CallEventHandler(std::string_view event_name) { shell_->CallEventHandler(event_name); }
void CmnHub::CallEventHandler(std::string_view event_name, std::string_view current_room) {
  shell_->CallEventHandler(event_name, current_room);
}
void CmnHub::GotoRoom(std::string_view room_object, int need_fade, bool dontsave) {
  shell_->GotoRoom(room_object, need_fade, dontsave);
}
void CmnHub::GotoSubRoom(std::string_view zz_object, std::optional<plat::Point> pos_beg,
                         std::optional<plat::Point> pos_end) {
  shell_->GotoSubRoom(zz_object, pos_beg, pos_end);
}
void CmnHub::LevelSwitch(std::string_view level, std::optional<std::string> param) {
  shell_->LevelSwitch(level, std::move(param));
}

std::optional<std::string_view> CmnHub::GetObjectName(std::string_view object) {
  const std::size_t at = object.find('_');
  if (at == std::string_view::npos) return std::nullopt;
  return object.substr(at + 1);
}

std::optional<std::string_view> CmnHub::GetObjectPrefix(std::string_view object) {
  const std::size_t at = object.find('_');
  if (at == std::string_view::npos) return std::nullopt;
  return object.substr(0, at);
}

bool CmnHub::IsPC() const { return !plat_->device().IsMobile(); }

Value CmnHub::CorrectCoords(Value& params) const {
  if (params.is_null()) return Value();
  if (params.is_array()) {
    const plat::Point p = CorrectCoords(plat::Point{plat::Num(plat::At(params, 0)), plat::Num(plat::At(params, 1))});
    return Value::array({p.x, p.y});
  }
  if (!params.is_object()) return params;
  params["pos_x"] = plat::Num(params["pos_x"]) * Kx();
  params["pos_y"] = plat::Num(params["pos_y"]) * Ky();
  return params;
}

plat::Point CmnHub::CorrectCoords(plat::Point p) const { return {p.x * Kx(), p.y * Ky()}; }

plat::Point CmnHub::CorrectCoordsTutorial(plat::Point pos) const {
  const double kx = Kx(), ky = Ky();
  return {pos.x * (pos.x < 512 ? 2 - kx : kx), pos.y * (pos.y < 384 ? 2 - ky : ky)};
}

Value& CmnHub::CorrectInterfaceScale(Value& params) const {
  if (!params.is_object()) return params;
  params["scale_x"] = plat::Num(params["scale_x"]) / Kx() * interface_scale_;
  params["scale_y"] = plat::Num(params["scale_y"]) / Ky() * interface_scale_;
  return params;
}

// --- the module -------------------------------------------------------------------------

common::common(plat::Platform& p) : Module(p), hubs_(std::make_unique<Hubs>(p, *this)) {
  // Before any scene data loads: the shell is the first module of every start.
  for (std::string_view prefix : kRunTimeNamePrefixes) plat_.scene().ReserveNamePrefix(prefix);
  // Every load of the shell puts the record in hand in advanced mode; the
  // next profile load or initialisation replaces it.
  Value& g = plat_.profile_global();
  if (!g.is_object()) g = Value::object();
  rec::Set(g, rec::gamemode, 1);

  // Scene data passes a point or a parameter as a text or a number.
  Bind("Start", [this](const Value& point, const Value& param) { Start(OptStr(point), OptStr(param)); });
  Bind("GotoRoom", [this](std::string_view room, std::optional<int> fade, bool dontsave) {
    GotoRoom(room, fade.value_or(1), dontsave);
  });
  Bind("GotoSubRoom", [this](std::string_view zz_object, const Value& beg, const Value& end) {
    GotoSubRoom(zz_object, OptPoint(beg), OptPoint(end));
  });
  Bind("CloseSubRoom", &common::CloseSubRoom);
  Bind("LevelSwitch",
       [this](std::string_view level, const Value& param) { LevelSwitch(level, OptStr(param)); });
  RegisterEntryOps();
}

common::~common() {
  if (download_sub_) plat_.bus().Unsubscribe(download_sub_);
}

plat::Module* common::LoadIfRegistered(std::string_view path) {
  if (!plat_.modules().IsRegistered(path)) return nullptr;
  return plat_.LoadModule(path);
}

void common::Start(std::optional<std::string> point, std::optional<std::string> param) {
  plat::Scene& s = plat_.scene();
  // The store outlives every start; the observer holds nothing of this one.
  plat_.profiles().SetSaveFailureObserver(
      [&p = plat_](const std::string& why) { SaveFailed(p, why); });
  plat_.device().auto_test_mode = 0;
  for (std::string_view table : {"assets/strings", "assets/strings_qz"})
    plat_.strings().LoadFile(plat_.AssetPath(table).string() + ".json", table);

  if (plat_.device().platform == "android") {
    const std::string answer = plat_.mobile().PrepareExpansion();
    if (download_sub_) plat_.bus().Unsubscribe(download_sub_);
    download_sub_ = plat_.bus().Subscribe(plat::msg::kDownloadCompleted, [this](const Value&) { DownloadIsComplete(); });
    auto show_loading = [&] {
      s.Attach(kLoadingPicture, plat::LayerName(plat::Layer::LevelInternal));
      s.SetInput(kLoadingPicture, true);
      s.SetVisible(kLoadingPicture, true);
      s.SetActive(kLoadingPicture, true);
      s.Set(kLoadingPicture, plat::Prop::Alpha, 1);
    };
    if (answer == "download") {
      show_loading();
      plat_.touch().SetMultiTouch(false);
      plat_.touch().SetPinchZoom(false);
      return;
    }
    if (answer == "error") {
      show_loading();
      return;
    }
    if (answer == "ready") {
      s.SetInput(kLoadingPicture, false);
      s.SetVisible(kLoadingPicture, false);
      s.SetActive(kLoadingPicture, false);
      s.Set(kLoadingPicture, plat::Prop::Alpha, 0);
    }
  }

  // The interface messages and the shell's handlers outlive level switches:
  // they are set up by the first start of the application run only.
  Value& app = plat_.app_state();
  if (!plat::Flag(plat::Member(app, kFirstStartKey))) {
    app[std::string(kFirstStartKey)] = true;
    SubscribeEvents();
  }
  // Read once at the platform's set-up; told once the first screen is up.
  if (plat_.settings().TakeReset()) app[std::string(kSettingsResetPendingKey)] = true;

  Init();
  // The touch panel comes with every start, so it outlives chapter jumps.
  const plat::Device& d = plat_.device();
  if (d.developer && d.IsMobile())
    if (plat::Module* panel = LoadIfRegistered(kCheaterIosPath)) panel->Call("Init");

  const std::string chapter = point && !point->empty() ? *point : "menu";
  plat::Module* m = plat_.LoadModule("assets/levels/" + chapter + "/mod_" + chapter);
  if (!m) return;
  const Value arg = param ? Value(*param) : Value();
  if (auto* ch = dynamic_cast<ChapterModule*>(m))
    ch->Start(arg);
  else
    m->Call("Start", Value::array({arg}));
  // A save that failed in the level switch before this start.
  ShowWaitingMessages(plat_);
}

void common::DownloadIsComplete() {
  if (download_sub_) plat_.bus().Unsubscribe(download_sub_);
  download_sub_ = 0;
  LevelSwitch("menu");
}

void common::Init() {
  plat::Scene& s = plat_.scene();
  hubs_ = std::make_unique<Hubs>(plat_, *this);
  currentroom_.reset();
  previousroom_.reset();

  if (auto* r = dynamic_cast<room*>(LoadIfRegistered(room::kPath))) r->Init();
  if (auto* sr = dynamic_cast<subroom*>(LoadIfRegistered(subroom::kPath))) sr->Init();
  if (auto* in = dynamic_cast<ShellUi*>(LoadIfRegistered(ShellUi::kPath))) in->Init();
  if (auto* ci = dynamic_cast<ShellCore*>(LoadIfRegistered(ShellCore::kPath))) ci->Init();

  // The subscriber map and queue start empty with the new hub.
  const std::string internal(plat::LayerName(plat::Layer::LevelInternal));
  if (!s.Exists(kTimers)) s.Create(kTimers, plat::Kind::Object);
  s.Attach(kTimers, internal);

  const plat::Device& d = plat_.device();
  if (d.developer && d.editor)
    logtrace_enabled_ = std::array<int, 5>{1, 0, 1, 1, 1};
  else
    logtrace_enabled_.reset();
  is_enabled_show_window_ = true;

  CmnHub& cmn = hubs_->cmn;
  cmn.field_size_ = {1024, 768};
  cmn.screen_size_ = {static_cast<double>(d.screen_w), static_cast<double>(d.screen_h)};
  plat_.trace().Log("[common] platform " + d.platform + ", screen " + std::to_string(d.screen_w) + " x " +
                    std::to_string(d.screen_h));
  cmn.interface_scale_ = std::min(cmn.screen_size_.w / cmn.field_size_.w, cmn.screen_size_.h / cmn.field_size_.h);
}

// --- story events -----------------------------------------------------------------------

void common::AddSubscriber(std::string_view event_name, EventFunc func) {
  CmnHub& cmn = hubs_->cmn;
  cmn.subscribers.Add(event_name, cmn.event_queue.Instant(), std::move(func));
}

void common::AddSubscriber(std::string_view event_name, EventFunc func, std::string_view room_name) {
  CmnHub& cmn = hubs_->cmn;
  cmn.subscribers.Add(event_name, cmn.event_queue.Place(room_name), std::move(func));
}

void common::AddSubscribersToQueue(std::string_view event_name) {
  CmnHub& cmn = hubs_->cmn;
  for (const Subscriber* s = cmn.subscribers.Find(event_name); s; s = s->next) cmn.event_queue.Append(s);
}

void common::CallRoomEventHandlers(std::string_view room_name) { hubs_->cmn.event_queue.Scan(room_name); }

void common::CallEventHandler(std::string_view event_name) {
  const std::string on_screen = game::GetCurrentRoom(plat_);
  CallEventHandler(event_name, on_screen);
}

void common::CallEventHandler(std::string_view event_name, std::string_view current_room) {
  CmnHub& cmn = hubs_->cmn;
  for (const Subscriber* s = cmn.subscribers.Find(event_name); s; s = s->next) cmn.event_queue.Append(s);
  cmn.event_queue.Scan(current_room);
}

// --- rooms ------------------------------------------------------------------------------

namespace {
// The touch popup: hidden, and its flag cleared, when one is up.
void HideTapPopup(plat::Modules& m) {
  Value active;
  if (m.Call("port", "GetActivePopup", Value::array(), &active) && plat::Flag(active)) {
    m.Call("port", "SetActivePopup", Value::array({false}));
    m.Call("interface", "PopupHide");
  }
}
}  // namespace

void common::GotoRoom(std::string_view room_object, int need_fade, bool dontsave) {
  plat::Modules& m = plat_.modules();
  const std::string target(room_object);  // the caller's text may live in a record we change
  const std::string on_screen = game::GetCurrentRoom(plat_);
  if (!hubs_->cmn.is_inmenunow && !dontsave) {
    previousroom_ = on_screen;
    currentroom_ = target;
    rec::Set(progress::CurrentCommon(plat_), rec::currentroom, target);
    // The room's pending consequences apply now, while the old room is still on screen.
    CallRoomEventHandlers(target);
  }
  m.Call("interface", "CheaterUpdateRoom", Value::array({target}));

  m.Call("port", "GrmLightOn", Value::array({target}));
  m.Call("port", "VideoResizeInRoom", Value::array({target}));
  plat_.touch().ResetHoZoom();
  m.Call("port", "Scale", Value::array({1, target}));
  HideTapPopup(m);

  if (auto* ci = ShellCore::Of(plat_)) ci->GotoRoom(target, need_fade, dontsave);
  if (auto* r = m.Get<room>("room")) r->Switch(target);
}

void common::GotoStartRoom(std::string_view room_name) {
  const std::string saved = progress::SavedRoom(plat_);
  // A damaged or edited profile may name a room this chapter does not have.
  const bool known = std::find(level_modules_.begin(), level_modules_.end(), saved) != level_modules_.end();
  GotoRoom(!saved.empty() && known ? std::string_view(saved) : room_name, 0);
}

// --- close-ups --------------------------------------------------------------------------

void common::GotoSubRoom(std::string_view zz_object, std::optional<plat::Point> pos_beg,
                         std::optional<plat::Point> pos_end) {
  plat::Modules& m = plat_.modules();
  const std::string zz(zz_object);
  plat::Point end{512, 384};
  const auto& ends = hubs_->game.zz_end_pos;
  if (auto it = ends.find(zz); it != ends.end())
    end = it->second;
  else if (pos_end)
    end = *pos_end;
  hubs_->cmn.current_zz = zz;
  m.Call("interface", "CheaterUpdateSubroom", Value::array({zz}));
  const plat::Point beg = pos_beg ? *pos_beg : plat_.touch().CorrectedPointer();
  plat_.touch().ResetHoZoom();

  m.Call("port", "TapDown", Value::array({0.5}));
  m.Call("port", "Scale", Value::array({0}));
  HideTapPopup(m);

  if (auto* ci = ShellCore::Of(plat_)) ci->GotoSubRoom(zz, beg, end);
  if (auto* sr = m.Get<subroom>("subroom")) sr->Open(zz, beg, end);
}

void common::CloseSubRoom() {
  plat::Modules& m = plat_.modules();
  m.Call("port", "TapDown", Value::array({0.5}));
  m.Call("port", "Scale", Value::array({1}));
  HideTapPopup(m);
  hubs_->cmn.current_zz.clear();
  if (auto* sr = m.Get<subroom>("subroom")) sr->Close();
}

// --- chapters ---------------------------------------------------------------------------

std::string common::LevelTrigger(std::string_view level, const std::optional<std::string>& param) {
  std::string t = "common.Start('";
  t += level;
  if (param) {
    t += "','";
    t += *param;
  }
  t += "');";
  return t;
}

void common::LevelSwitch(std::string_view level, std::optional<std::string> param) {
  plat::Modules& m = plat_.modules();
  // Its message subscriptions outlive a level switch; they must not stay behind.
  m.CallIfDefined("int_pause", "Destroy");
  const std::string trigger = LevelTrigger(level, param);
  plat_.bus().Send(plat::msg::kAllowLoadingScreen, Value{{"visible", true}});
  m.CallIfDefined("int_loading_impl", "CheckLevel", Value::array({std::string(level)}));
  plat_.LevelSwitch(trigger);
}

void common::LevelLoad(std::string_view level_in, std::string_view prg_type_in, std::string_view start_room_in,
                       std::optional<std::string> key_f_id) {
  plat::Modules& m = plat_.modules();
  const std::string level(level_in), prg_type(prg_type_in), start_room(start_room_in);
  m.CallIfDefined("int_loading_impl", "CheckLevel", Value::array({level}));
  InitLevelModules(level);

  if (!LoadProfile(plat_)) {
    plat_.trace().Log(std::string(kNoSaveLine));
    // Going on would autosave the defaults over the stored profile: write
    // nothing, and let the main menu's start-up checks deal with it.
    if (m.IsRegistered(kMenuPath))
      LevelSwitch("menu");
    else
      plat_.trace().Log("[common] chapter " + level + " stopped: the profile could not be loaded");
    return;
  }
  Value& g = plat_.profile_global();
  // Nothing stored yet (a profile just made): the defaults, as the menu gives them.
  if (!g.is_object()) ProfileInit();
  // The chapter's module sees the profile as loaded, before any done step
  // is queued again.
  m.CallIfDefined(level, "ProfileLoaded");

  UpdateGameMode(rec::Get(plat_, rec::gamemode, 0));
  rec::Set(g, rec::currentprogress, prg_type);
  Value& cmn_record = progress::Common(plat_, prg_type);
  rec::Set(cmn_record, rec::chapter, level);
  m.Call("interface", "InventoryAutoHideLoad");
  m.Call("interface", "ButtonHintReload", Value::array({rec::Get(plat_, cmn_record, rec::hinttimer, 0.0)}));
  if (key_f_id) {
    if (const StartPoint* sp = FindStartPoint("F" + *key_f_id)) ApplyStartPoint(*sp);
  }
  Value& table = progress::Table(plat_, prg_type);
  for (const std::string& name : hubs_->game.progress_names) {
    auto it = table.find(name);
    if (it == table.end() || !it->is_object()) {
      table[name] = progress::NewRecord();
    } else if (progress::IsDone(*it) || progress::IsStarted(*it)) {
      AddSubscribersToQueue(name);
    }
  }

  hubs_->prg.current = prg_type;
  LoadLevelModules();
  if (plat_.cursors().Number("CURSOR_DEFAULT") >= 0) plat_.cursors().SetCurrent("CURSOR_DEFAULT");
  if (auto* r = m.Get<room>("room")) r->SetAutosave(true);
  GotoStartRoom(start_room);
  // A saved game comes back with the goal it was playing for; a chapter
  // without the goal panel has none to show.
  if (rec::Get(plat_.profile_global(), rec::global_task_first, 0) > 0)
    m.CallIfDefined("int_global_task", "ShowAnim");
  CheaterReset();
}

void common::ApplyStartPoint(const StartPoint& sp) {
  const std::string type = progress::CurrentType(plat_);
  Value& cmn_record = progress::Common(plat_, type);
  if (sp.startroom)
    rec::Set(cmn_record, rec::currentroom, *sp.startroom);
  else
    cmn_record.erase("currentroom");
  Value& table = progress::Table(plat_, type);
  int v = sp.prg_elem ? 1 : 0;
  for (const std::string& name : hubs_->game.progress_names) {
    if (sp.prg_elem && name == *sp.prg_elem) v = 0;
    table[name] = progress::NewRecord(v);
  }
}

void common::InitLevelModules(std::string_view level, const std::vector<std::string>* modules) {
  plat::Modules& m = plat_.modules();
  const std::vector<std::string> names = modules ? *modules : hubs_->game.room_names;
  level_modules_.clear();
  auto* switcher = m.Get<room>("room");
  for (const std::string& name : names) {
    const std::string_view short_name = GetObjectName(name).value_or(name);
    std::string path = "assets/levels/";
    path += level;
    path += '/';
    path += name;
    path += "/mod_";
    path += short_name;
    if (!m.IsRegistered(path)) {
      // A room that a later build brings: the chapter goes on without it.
      plat_.trace().Log("[common] no module at " + path + ": " + name + " is left out");
      continue;
    }
    plat::Module* mod = plat_.LoadModule(path);
    if (!mod) continue;
    level_modules_.push_back(name);
    if (switcher)
      switcher->Define(name);
    else
      plat_.scene().Attach(name, room::kRoomHub);
    if (hubs_->game.relations) (*hubs_->game.relations)[name] = RelationRecord{};
    if (auto* rm = dynamic_cast<RoomModule*>(mod))
      rm->Init();
    else
      mod->CallIfDefined("Init");
  }
}

void common::LoadLevelModules(const std::vector<std::string>* modules) {
  plat::Modules& m = plat_.modules();
  const std::vector<std::string> list = modules ? *modules : level_modules_;
  for (const std::string& name : list) {
    if (auto* rm = m.Get<RoomModule>(name))
      rm->Load();
    else
      m.CallIfDefined(name, "Load");
  }
}

// --- utilities --------------------------------------------------------------------------

Value common::ConditionChoose(const Value& condition, Value value1, Value value2) {
  const bool holds = !condition.is_null() && !(condition.is_boolean() && !condition.get<bool>());
  return holds ? std::move(value1) : std::move(value2);
}

Value common::GetObjParamsForSet(std::string_view object) const {
  if (!plat_.scene().Exists(object)) return Value();
  return plat_.scene().GetParams(object, false);
}

std::string common::LogLine(int level, std::string_view text) {
  std::string line(kLogTags[static_cast<std::size_t>(level - 1)]);
  line += " || ";
  line += text;
  return line;
}

void common::LogTrace(int level, std::string_view text) {
  if (!logtrace_enabled_ || level < 1 || level > 5) return;
  if ((*logtrace_enabled_)[static_cast<std::size_t>(level - 1)] != 1) return;
  plat_.trace().Log(LogLine(level, text));
}

std::string common::CurrentPlace() const {
  return IsInSubRoom() ? GetCurrentSubRoom() : game::GetCurrentRoom(plat_);
}

bool common::ApplyObj(std::string_view objname, std::string_view toobjname) const {
  return plat_.input().IsOver(objname, toobjname, CurrentPlace());
}

int common::CursorLoad(std::string_view cur_name, std::string_view cur_path, int cur_idx) {
  plat_.cursors().Register(cur_name, cur_path, cur_idx);
  return cursors_count_++;
}

void common::SetCheaterKeyF(std::string_view key_id, std::string_view level, std::optional<std::string> prg_elem,
                            std::optional<std::string> startroom) {
  cheater_key_f_["F" + std::string(key_id)] = StartPoint{std::string(level), std::move(prg_elem), std::move(startroom)};
}

const common::StartPoint* common::FindStartPoint(std::string_view key) const {
  auto it = cheater_key_f_.find(key);
  return it == cheater_key_f_.end() ? nullptr : &it->second;
}

void common::CheaterReset() {
  if (!plat_.device().developer) return;
  plat::Modules& m = plat_.modules();
  if (m.IsLoaded("cheater")) m.Call("cheater", "Destroy");
  if (plat::Module* c = LoadIfRegistered(kCheaterPath)) c->Call("Init");
}

void common::ProjectSet() {
  project_ = Project{plat_.strings().Get("window_title_qz"), plat_.config().Version()};
  if (!menu_from_game_) ProjectVersion();
  CheaterReset();
}

void common::ProjectVersion() {
  const std::string stars(92, '*');
  const std::string labels = plat_.device().developer ? "CHEATER " : "";
  plat_.trace().Log(stars);
  plat_.trace().Log("Project < " + (project_ ? project_->name : std::string()) +
                    " > version: " + (project_ ? project_->version : std::string()) + " ( " + labels + ").");
  plat_.trace().Log(stars);
}

// --- profiles ---------------------------------------------------------------------------

void common::ProfileInit() {
  LogTrace("ProfileInit");
  Value& g = plat_.profile_global();
  g = Value::object();
  if (project_) rec::Set(g, rec::project, Value{{"name", project_->name}, {"version", project_->version}});
  rec::Set(g, rec::gamemode, 0);
  rec::Set(g, rec::inventory_autohide, false);
  rec::Set(g, rec::currentprogress, "std");
  rec::Set(g, rec::progress, Value::object());
  for (std::string_view type : progress::kTypes) ProgressReset(type);
  if (auto* ci = ShellCore::Of(plat_)) ci->ProfileInit();
}

void common::ProgressReset(std::string_view type, const plat::Value* kept) {
  const bool gamewin = kept && rec::Get(*kept, rec::gamewin);
  Value& g = plat_.profile_global();
  rec::Obj(g, rec::progress)[std::string(type)] =
      Value{{progress::kCommon, {{rec::gamestart.key, false}, {rec::gamewin.key, gamewin}, {rec::chapter.key, "level"}, {rec::hinttimer.key, 0}}}};
  rec::Set(g, rec::inventory_autohide, false);
  if (auto* ci = ShellCore::Of(plat_)) ci->ProgressReset(type, kept);
}

void common::OpenDialog(std::string_view name, std::string_view param) {
  // The dialog framework opens the window; nothing happens before it exists.
  Call("DialogWindowShow", Value::array({std::string(name), std::string(param), false}));
}

void common::ProfileSet(std::string_view name, bool fresh) {
  LogTrace("ProfileSet: " + std::string(name) + (fresh ? " (fresh)" : ""));
  plat_.profiles().Choose(name);
  ProfileInit();
  if (!fresh) ProfileCheck();
  SaveProfile(plat_);
  // The main menu shows the profile now in use (a new one, or one chosen in
  // the list); a profile set before the menu's rooms load has no menu to tell.
  plat_.modules().CallIfDefined("rm_menu", "SetProfileText", Value::array({plat_.profiles().Current()}));
}

void common::ProfileCheck() {
  plat::ProfileStore& store = plat_.profiles();
  // A damaged list is rebuilt from the profile files before anyone adds a
  // profile in its place; the player hears of it once.
  if (store.ListStatus() == plat::ProfileStore::ListState::kDamaged) store.RepairList();
  if (store.TakeListRepaired()) {
    LogTrace("ProfileCheck: the damaged profile list is rebuilt");
    OpenDialog("common", "listrepaired");
    return;
  }
  const std::string current = store.Current();
  if (current == plat::ProfileStore::kCorruptList) {
    LogTrace("ProfileCheck: the profile list is damaged");
    OpenDialog("common", "corrupt");
    return;
  }
  if (current == plat::ProfileStore::kNoProfiles) {
    LogTrace("ProfileCheck: no profiles");
    plat_.modules().CallIfDefined("rm_menu", "SetProfileText", Value::array({""}));
    OpenDialog("addprofile", "new");
    return;
  }
  const std::vector<std::string> names = store.List();
  const auto it = std::find(names.begin(), names.end(), current);
  profile_selected_ = it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
  Value& g = plat_.profile_global();
  Value defaults = g;
  // An earlier load found the profile damaged and the menu load put the
  // defaults in its place: the player hears of it here.
  Value& app = plat_.app_state();
  const bool told = plat::Str(plat::Member(app, kCorruptToldKey)) == current;
  if (plat::Str(plat::Member(app, kProfileDamagedKey)) == current) {
    app.erase(std::string(kProfileDamagedKey));
    LogTrace("ProfileCheck: " + current + " did not load at start");
    app[std::string(kCorruptToldKey)] = current;
    OpenDialog("common", "corrupt");
    return;
  }
  if (!store.Load()) {
    if (told) {
      // Told already and still unreadable: play on the defaults in hand.
      LogTrace("ProfileCheck: " + current + " still does not load; the defaults stay");
      return;
    }
    LogTrace("ProfileCheck: " + current + " does not load");
    app[std::string(kCorruptToldKey)] = current;
    OpenDialog("common", "corrupt");
    return;
  }
  if (told) app.erase(std::string(kCorruptToldKey));
  // A profile with nothing stored keeps the defaults in hand.
  if (!g.is_object()) g = std::move(defaults);
  LogTrace("ProfileCheck: " + current + " loaded");
  UpdateGameMode(rec::Get(plat_, rec::gamemode, 0));
  // After the first check the timer is gone and this starts nothing.
  if (plat_.scene().Exists(kFpsTimer)) plat_.scene().TimerStart(kFpsTimer, fps_.time, [this] { FpsCheck(true); });
}

// --- failed saves and profiles that do not load --------------------------------------------

bool LoadProfile(plat::Platform& p) {
  plat::ProfileStore& store = p.profiles();
  if (store.Load()) return true;
  const std::string current = store.Current();
  if (current != plat::ProfileStore::kNoProfiles && current != plat::ProfileStore::kCorruptList)
    p.app_state()[std::string(kProfileDamagedKey)] = current;
  return false;
}

void SaveFailed(plat::Platform& p, std::string_view why) {
  Value& app = p.app_state();
  if (plat::Flag(plat::Member(app, kSaveFailureToldKey))) {
    p.trace().Log("[common] the progress could not be saved again (" + std::string(why) + ")");
    return;
  }
  app[std::string(kSaveFailureToldKey)] = true;
  app[std::string(kSaveFailurePendingKey)] = true;
  p.trace().Log("[common] the progress could not be saved (" + std::string(why) + "): the player is told");
  ShowWaitingMessages(p);
}

namespace {

void ShowWhenFree(plat::Platform& p, const WaitingMessage& w) {
  if (!plat::Flag(plat::Member(p.app_state(), w.pending_key))) return;
  plat::Scene& s = p.scene();
  // Before the shell's timers exist the next start shows it.
  if (!s.Exists(common::kTimers)) return;
  if (!s.Exists(w.timer)) s.CreateTimer(w.timer, common::kTimers);
  // Not at once: the caller may be a dialog's handler that hides the window
  // on top of the stack after saving.
  s.TimerStart(w.timer, 0, [&p, &w] {
    // Told another way meanwhile.
    if (!plat::Flag(plat::Member(p.app_state(), w.pending_key))) return;
    auto* shell = p.modules().Get<common>("common");
    ShellUi* ui = ShellUi::Of(p);
    const auto stack = ui ? ui->WindowStack() : std::nullopt;
    const std::string message = DialogMap::WindowName("common");
    const bool message_up = stack && std::find(stack->begin(), stack->end(), message) != stack->end();
    if (!shell || !stack || message_up || !shell->IsShowWindowEnabled()) {
      // Another message or the start-up checks come first; this one waits.
      p.scene().TimerStart(w.timer, 0.25, [&p, &w] { ShowWhenFree(p, w); });
      return;
    }
    p.app_state()[std::string(w.pending_key)] = false;
    shell->DialogWindowShow("common", std::string(w.message));
  });
}

}  // namespace

void ShowWaitingMessages(plat::Platform& p) {
  for (const WaitingMessage& w : kWaitingMessages) ShowWhenFree(p, w);
}

bool SaveProfile(plat::Platform& p, bool with_settings) {
  bool ok = p.profiles().Save();
  if (with_settings && !p.settings().Save()) {
    // The store's observer hears only of the profile and the list.
    if (ok) SaveFailed(p, "the settings cannot be written");
    ok = false;
  }
  if (ok) p.app_state()[std::string(kSaveFailureToldKey)] = false;
  return ok;
}

std::string common::ProfileNameTrim(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

common::NewProfile common::CheckNewProfile(const std::vector<std::string>& listed, std::string_view typed,
                                           std::string* clash) {
  const std::string name = ProfileNameTrim(typed);
  if (name.empty()) return NewProfile::kEmpty;
  for (const std::string& l : listed)
    if (EqualIgnoringAsciiCase(l, name)) {
      if (clash) *clash = l;
      return NewProfile::kExists;
    }
  return NewProfile::kAdded;
}

common::NewProfile common::ProfileAdd(std::string_view typed) {
  const std::string name = ProfileNameTrim(typed);
  plat::ProfileStore& store = plat_.profiles();
  if (const NewProfile rule = CheckNewProfile(store.List(), name); rule != NewProfile::kAdded) return rule;
  if (store.Add(name) == 0) {
    if (store.LastAdd() != plat::ProfileStore::AddResult::kNotWritten) return NewProfile::kExists;
    // The add dialog tells it; the failed save's own message would say it again.
    plat_.app_state()[std::string(kSaveFailurePendingKey)] = false;
    return NewProfile::kNotWritten;
  }
  profile_selected_ = static_cast<int>(store.List().size());
  ProfileSet(name, true);
  return NewProfile::kAdded;
}

// --- game mode --------------------------------------------------------------------------

void common::UpdateGameMode(int mode) {
  if (auto* ci = ShellCore::Of(plat_)) ci->UpdateGameMode(mode);
  plat_.bus().Send(plat::msg::kGameModeChanged, Value{{"mode", mode}});
}

}  // namespace game
