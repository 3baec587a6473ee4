// Full-screen videos, cut scenes and the sound channels.
#include <algorithm>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kVideo = "vid_fullscreen_video";
constexpr std::string_view kStripeTop = "spr_int_dialog_video_top";
constexpr std::string_view kStripeBot = "spr_int_dialog_video_bot";
constexpr std::string_view kCutsceneTimer = "tmr_common_cutscene";
// Story tracks and rotation tracks share this one timer, and its end starts the next background
// track.
constexpr std::string_view kMusicTimer = "tmr_common_music_back";
constexpr std::string_view kCutsceneClip = "DoAnim";
constexpr double kMusicFade = 2;
constexpr double kVoiceFade = 0.5;
// Wait before the rotation returns after a story track, used when PlayAudio gets no mus_time.
constexpr double kDefaultMusTime = 150;


// End actions look the core up when they run: it may be gone by then.
template <class F>
plat::Action OnCore(plat::Platform& p, F f) {
  return [pp = &p, f = std::move(f)] {
    if (auto* core = common_impl::Of(*pp)) f(*core);
  };
}

// The letterbox stripes: at rest out of view, or sliding in over 1 s.
void Stripes(plat::Platform& p, bool slide) {
  // `out` and `in` are Y positions. The top stripe goes from -416 to -352 and the bottom one from
  // 417 to 353, so each moves 64 towards the middle.
  struct Stripe {
    std::string_view name;
    double out, in;
  };
  for (const Stripe& st : {Stripe{kStripeTop, -416, -352}, Stripe{kStripeBot, 417, 353}}) {
    p.scene().Set(st.name, plat::Prop::Alpha, slide ? 0.6 : 0);
    p.scene().Set(st.name, plat::Prop::Y, st.out);
    // Y was just set to `out`, so a slide starts from rest. Without a slide, one still running
    // from an earlier video has to be stopped, or it would go on moving the stripe.
    if (slide)
      p.anim().Start(st.name, plat::Channel::Y, {{0, 2, {st.out}}, {1, 2, {st.in}}});
    else
      p.anim().Stop(st.name, plat::Channel::Y);
  }
}

// EndMedia detaches the cut-scene timer once it has run out, so each use has to make sure of the
// holder again.
void AttachToTimers(plat::Scene& s, std::string_view timer) {
  if (s.ParentName(timer) != common::kTimers) s.Attach(timer, common::kTimers);
}

// Clears the end action as well as stopping the timer, so that a stopped timer keeps no action
// from its last use.
void StopTimer(plat::Scene& s, std::string_view timer) {
  s.TimerStop(timer);
  if (plat::Object* o = s.Find(timer)) o->on_end = nullptr;
}

// The skip button's binding: the skip of this very video or cut scene.
Value SkipBinding(std::uint64_t serial) {
  // The serial is stored as an unsigned number, which is the only kind MediaSkip accepts.
  return Value{{"call", "common_impl:MediaSkip"}, {"args", Value::array({serial})}};
}

}  // namespace

void common_impl::RegisterMediaOps() {
  Bind("PlayAudio", [this](std::string_view type, std::string_view sound, int need_loop, bool dont_stop_mus,
                           const Value& mus_time) {
    // A mus_time that is not a number becomes "not given", and a story track then waits
    // kDefaultMusTime.
    PlayAudio(type, sound, need_loop, dont_stop_mus,
              mus_time.is_number() ? std::optional<double>(plat::Num(mus_time)) : std::nullopt);
  });
  Bind("MediaSkip", [this](const Value& serial) {
    // A serial whose video or cut scene has already ended is harmless, since EndMedia finds no run
    // for it.
    if (serial.is_number_unsigned()) EndMedia(serial.get<std::uint64_t>(), true);
  });
}

// TrackPath(3) gives "assets/levels/common/audio/aud_track3_mus_env". AddAvailibleMusic compares
// this path with mus_, so playing and comparing must both build it here.
std::string common_impl::TrackPath(int n) { return "assets/levels/common/audio/aud_track" + std::to_string(n) + "_mus_env"; }

// --- full-screen videos and cut scenes -------------------------------------------------

void common_impl::PlayFullscreenVideo(std::string_view vidname, std::function<void()> trg, std::string_view mus,
                                      std::string_view voc, int skipmus, double skiptime, bool no_stripes,
                                      bool no_mus_after, bool dont_stop_mus) {
  plat::Scene& s = plat_.scene();
  // ApplyObj refuses item use while this is set. EndMedia clears it only when the closing fade is
  // over.
  video_inprogress = true;
  plat_.modules().Call("int_blackbartext", "Hide");
  Stripes(plat_, !no_stripes);

  // A fade-out still running from the last video must not stop this one.
  plat_.anim().Stop(kVideo, plat::Channel::Alpha);
  plat_.video().SetResource(kVideo, vidname);
  s.SetPos(kVideo, 512, 384);
  s.SetInput(kVideo, true);
  s.SetActive(kVideo, true);
  // The fade at the end of the previous video took the alpha down to 0, so it has to be restored
  // for each run.
  s.Set(kVideo, plat::Prop::Alpha, 1);
  s.SetScale(kVideo, 2.68, 2.68);

  if (!mus.empty()) PlayAudio("vid_mus", mus, 0, dont_stop_mus);
  if (!voc.empty()) PlayAudio("voc", voc);

  // Each video or cut scene gets its own serial, which both its skip button and its natural end
  // carry. Whichever comes first ends the run, and a late call cannot end a newer one.
  const std::uint64_t serial = ++media_serial_;
  video_serial_ = serial;
  // Recorded before the skip button is shown and before playback starts, so that either kind of
  // end finds its run.
  media_runs_[serial] = MediaRun{false, std::string(kVideo), std::string(voc), skipmus, no_mus_after, std::move(trg)};
  if (interface* ui = interface::Of(plat_)) ui->DialogVideoShow(kVideo, false, SkipBinding(serial), skiptime);
  plat_.video().Play(kVideo, OnCore(plat_, [serial](common_impl& c) { c.EndMedia(serial, false); }));
}

void common_impl::PlayCutScene(std::string_view name, std::string_view vidname, std::vector<double> timers,
                               std::function<void()> trg, std::string_view mus, std::string_view voc, int skipmus) {
  plat::Scene& s = plat_.scene();
  // The times count from the start of the scene and are not durations. They and the name are kept
  // as members because the subtitle steps run later from the timer.
  cs_sub_timers_ = std::move(timers);
  cs_name_ = std::string(name);
  if (!mus.empty()) PlayAudio("vid_mus", mus);
  if (!voc.empty()) PlayAudio("voc", voc);
  Stripes(plat_, true);

  // The animation takes the clicks on the whole wide field.
  const std::string object = "cs_" + std::string(name);
  if (s.Exists(object)) s.Delete(object);  // the same scene's last run, still fading out
  plat::Object* o = s.Create(object, plat::Kind::Animation);
  if (!o) return;
  // At least one frame, so that the clip's last index, frames - 1, cannot fall below 0.
  const int frames = std::max(1, plat_.video().ResourceFrames(vidname));
  const double seconds = plat_.video().ResourceSeconds(vidname);
  o->resource = std::string(vidname);
  o->frame_count = frames;
  // The rate makes the clip last as long as the resource: 90 frames over 3 seconds give 30 per
  // second. A resource without a length plays at 25.
  o->clips[std::string(kCutsceneClip)] = plat::Clip{0, frames - 1, seconds > 0 ? frames / seconds : 25.0, false};
  o->input_rect = plat::Rect{0, 0, 1366, 768};
  // The input field is 1366 wide, so from x = -171 it reaches to 1195 and is centred on 512, the x
  // at which full-screen videos are placed.
  s.SetPos(object, -171, 0);
  s.SetInput(object, true);

  const std::uint64_t serial = ++media_serial_;
  media_runs_[serial] = MediaRun{true, object, std::string(voc), skipmus, false, std::move(trg)};
  if (interface* ui = interface::Of(plat_)) ui->DialogVideoShow(object, true, SkipBinding(serial), 3.5);
  plat_.anim().PlayClip(object, kCutsceneClip, OnCore(plat_, [serial](common_impl& c) { c.EndMedia(serial, false); }));

  AttachToTimers(s, kCutsceneTimer);
  if (cs_sub_timers_.empty()) {
    s.TimerStop(kCutsceneTimer);  // no step of an earlier scene carries on
  } else {
    // Time 0 belongs to subtitle 1, as subtitles are numbered from 1 and the list from 0. A
    // negative time is treated as 0.
    s.TimerStart(kCutsceneTimer, std::max(0.0, cs_sub_timers_[0]),
                 OnCore(plat_, [](common_impl& c) { c.CutSceneSubtitle(1); }));
  }
}

// Subtitle i (from 1) of the running cut scene; it stays until the next or the end.
void common_impl::CutSceneSubtitle(std::size_t i) {
  // Subtitle 2 of the scene "intro" has the id "s_cs_intro_2". The previous one is hidden first.
  if (interface* ui = interface::Of(plat_)) {
    ui->DialogVideoSubtitleHide();
    ui->DialogVideoSubtitleShow("s_cs_" + cs_name_ + "_" + std::to_string(i));
  }
  if (i < cs_sub_timers_.size()) {
    // Since i counts from 1, entry i is the time of the next subtitle. With times {2, 5, 9}, step
    // 1 waits 3 for subtitle 2, step 2 waits 4 for subtitle 3, and step 3 starts no timer. Times
    // out of order give a wait of 0.
    plat_.scene().TimerStart(kCutsceneTimer, std::max(0.0, cs_sub_timers_[i] - cs_sub_timers_[i - 1]),
                             OnCore(plat_, [i](common_impl& c) { c.CutSceneSubtitle(i + 1); }));
  }
}

// The common end of videos and cut scenes, for a skip as well as for the natural end. It takes the
// run out of the list, settles the sound, starts the fade, hides the video dialog, brings the
// music back where wanted and then runs the caller's callback.
void common_impl::EndMedia(std::uint64_t serial, bool skipped) {
  auto it = media_runs_.find(serial);
  if (it == media_runs_.end()) return;  // ended already (the skip, then the natural end)
  // Moved out and erased before anything else happens, because the callback may start another
  // video, which adds to the same list, or lead back here with the same serial.
  MediaRun run = std::move(it->second);
  media_runs_.erase(it);
  plat::Scene& s = plat_.scene();
  interface* ui = interface::Of(plat_);

  if (skipped) {
    // A video's skip leaves the rotation timer alone, a cut scene's stops it.
    if (run.skipmus == 1) StopAllMus(!run.cutscene);
    if (!run.voc.empty()) plat_.sound().Stop(run.voc, kVoiceFade);
    // The clip would otherwise go on playing under the fade and reach its own end.
    if (run.cutscene) plat_.anim().Stop(run.object, plat::Channel::Frame);
  }

  // The natural end always asks for background music. A skip does so only if it has just stopped
  // the music (skipmus 1) or none is recorded. With skipmus 0 and a track in mus_, that track
  // simply plays on.
  const bool music_back = !skipped || run.skipmus == 1 || mus_.empty();
  if (!run.cutscene) {
    // Item use stays refused until the fade has ended.
    plat_.anim().Start(run.object, plat::Channel::Alpha, {{0, 0, {1.0}}, {0.5, 0, {0.0}}},
                       OnCore(plat_, [](common_impl& c) {
                         c.plat_.video().Stop(kVideo);
                         c.video_inprogress = false;
                       }));
    if (ui) ui->DialogVideoHide();
    // With no_mus_after the caller decides what is heard next, so the rotation is not started
    // here.
    if (!run.no_mus_after && music_back) PlayBackgroundMusic();
  } else {
    // The object's name is copied into the end action, as `run` is gone by the time the fade ends.
    plat_.anim().Start(run.object, plat::Channel::Alpha, {{0, 0, {1.0}}, {0.4, 0, {0.0}}},
                       [pp = &plat_, object = run.object] { pp->scene().Delete(object); });
    if (ui) {
      ui->DialogVideoSubtitleHide();
      ui->DialogVideoHide();
    }
    if (music_back) PlayBackgroundMusic();
  }

  // Runs after the music has been settled, so a track started by the callback replaces the
  // background track and not the other way round.
  if (run.trg) run.trg();

  if (run.cutscene) {
    // Cancels a subtitle step still pending; the timer lets go of the holder after.
    cs_sub_timers_.clear();
    AttachToTimers(s, kCutsceneTimer);
    s.TimerStart(kCutsceneTimer, 0.7, [pp = &plat_] { pp->scene().Detach(kCutsceneTimer); });
  }
}

// --- sound channels ------------------------------------------------------------------

void common_impl::PlayAudio(std::string_view type, std::string_view sound, int need_loop, bool dont_stop_mus,
                            std::optional<double> mus_time) {
  // The type picks the channel and the bookkeeping: "snd" is not recorded, "env" goes into
  // audio.env, both music types go through TrackMusic, and "voc" leaves its name in audio.voc. An
  // unknown type does nothing.
  plat::Sound& snd = plat_.sound();
  if (type == "snd") {
    snd.Play(plat::SoundChannel::Effects, sound, false, 0.1);
  } else if (type == "env") {
    // A loop already recorded, playing or paused, is left as it is.
    if (audio.env.contains(sound)) return;
    snd.Play(plat::SoundChannel::Environment, sound, true);
    // In audio.env 1 stands for playing and 0 for paused. A path has an entry from its start until
    // StopAllEnv removes it.
    audio.env.emplace(std::string(sound), 1);
  } else if (type == "mus") {
    // Must come before the new track is recorded: StopAllMus stops and forgets every id in the
    // list, and would take the new one with it.
    if (!dont_stop_mus) StopAllMus();
    TrackMusic(sound, snd.Play(plat::SoundChannel::Music, sound, need_loop != 0, kMusicFade));
    if (need_loop == 0) {
      // A story track: the rotation comes back after it.
      ArmMusicTimer(mus_time.value_or(kDefaultMusTime));
    } else {
      // A looped track has no end to wait for, and a timer left from an earlier track would cut it
      // off with a background track.
      StopTimer(plat_.scene(), kMusicTimer);
    }
  } else if (type == "vid_mus") {
    // This also stops the rotation timer, so no background track breaks into the video. EndMedia
    // can start the rotation again.
    if (!dont_stop_mus) StopAllMus();
    TrackMusic(sound, snd.PlayStream(sound));
  } else if (type == "voc") {
    snd.Play(plat::SoundChannel::Voice, sound);
    audio.voc = std::string(sound);
  }
}

void common_impl::TrackMusic(std::string_view sound, std::uint64_t sound_id) {
  mus_ = std::string(sound);
  // With dont_stop_mus several streams play at once; each must stay stoppable.
  const plat::Sound& snd = plat_.sound();
  // Ids that have finished are dropped first, so the list does not grow with every track. The new
  // id is added afterwards and is not tested.
  std::erase_if(mus_ids_, [&](std::uint64_t id) { return !snd.IsPlaying(id); });
  mus_ids_.push_back(sound_id);
}

void common_impl::ArmMusicTimer(double seconds) {
  plat::Scene& s = plat_.scene();
  AttachToTimers(s, kMusicTimer);
  // PlayBackgroundMusic arms this timer again at its end, so the rotation keeps itself going once
  // started.
  s.TimerStart(kMusicTimer, seconds, OnCore(plat_, [](common_impl& c) { c.PlayBackgroundMusic(); }));
}

// `sound` is the loop to keep: every other entry is faded out and removed.
void common_impl::StopAllEnv(std::string_view sound) {
  for (auto it = audio.env.begin(); it != audio.env.end();) {
    if (it->first == sound) {
      ++it;
      continue;
    }
    plat_.sound().Stop(it->first, kMusicFade);
    // erase returns the entry after the removed one, so the loop moves on without a step of its
    // own. The stop comes first because it still needs the entry's path.
    it = audio.env.erase(it);
  }
}

// With no_timer set, a rotation timer already running is left alone, so the next background track
// still comes when it is due.
void common_impl::StopAllMus(bool no_timer) {
  if (!mus_.empty() || !mus_ids_.empty()) {
    for (std::uint64_t id : mus_ids_) plat_.sound().Stop(id, kMusicFade);
    mus_ids_.clear();
    mus_.clear();
  }
  // Outside the test above on purpose: a timer may be pending even when no music is recorded.
  if (!no_timer) StopTimer(plat_.scene(), kMusicTimer);
}

// Paused loops keep their entry with state 0. UnPauseAllEnv finds them by it, and PlayAudio does
// not start them again in the meantime.
void common_impl::PauseAllEnv() {
  for (auto& [path, state] : audio.env) {
    if (state == 0) continue;
    state = 0;
    plat_.sound().Stop(path, kMusicFade);
  }
}

// Starts only the loops marked as paused, so one that is already playing is not started a second
// time.
void common_impl::UnPauseAllEnv() {
  for (auto& [path, state] : audio.env) {
    if (state != 0) continue;
    state = 1;
    plat_.sound().Play(plat::SoundChannel::Environment, path, true);
  }
}

void common_impl::PlayBackgroundMusic() {
  StopAllMus();
  // A cycle plays every track once; a new one may begin with the last track of the old.
  if (availible_.empty()) availible_ = full_ost_;
  const int pos = plat_.random().Int(0, static_cast<int>(availible_.size()) - 1);
  // The drawn track leaves the list, which prevents repeats within a cycle: from {1, 2, 3},
  // position 1 plays track 2 and leaves {1, 3}.
  const int n = availible_[static_cast<std::size_t>(pos)];
  availible_.erase(availible_.begin() + pos);
  const std::string path = TrackPath(n);
  TrackMusic(path, plat_.sound().Play(plat::SoundChannel::Music, path, false, kMusicFade));
  // StopAllMus at the top has stopped the timer, so it must be armed again here or the rotation
  // would end with this track.
  ArmMusicTimer(ost_time_);
}

void common_impl::AddAvailibleMusic(int num) {
  full_ost_.push_back(num);
  // The new track also joins the cycle in progress, unless it is the one recorded as playing. In
  // that case it waits for the next refill from full_ost_.
  if (mus_ != TrackPath(num)) availible_.push_back(num);
}

// --- the hub's aliases -------------------------------------------------------------------

void CmnHub::PlayFullscreenVideo(std::string_view vidname, std::function<void()> trg, std::string_view mus,
                                 std::string_view voc, int skipmus, double skiptime, bool no_stripes,
                                 bool no_mus_after, bool dont_stop_mus) {
  // Without a core the video is not played and trg is dropped uncalled, so nothing may depend on
  // it having run. PlayCutScene below behaves the same way.
  if (core)
    core->PlayFullscreenVideo(vidname, std::move(trg), mus, voc, skipmus, skiptime, no_stripes, no_mus_after,
                              dont_stop_mus);
}

void CmnHub::PlayAudio(std::string_view type, std::string_view sound, int need_loop, bool dont_stop_mus,
                       std::optional<double> mus_time) {
  if (core) core->PlayAudio(type, sound, need_loop, dont_stop_mus, mus_time);
}

void CmnHub::StopAllEnv(std::string_view sound) {
  if (core) core->StopAllEnv(sound);
}

void CmnHub::StopAllMus(bool no_timer) {
  if (core) core->StopAllMus(no_timer);
}

void CmnHub::PauseAllEnv() {
  if (core) core->PauseAllEnv();
}

void CmnHub::UnPauseAllEnv() {
  if (core) core->UnPauseAllEnv();
}

void CmnHub::PlayCutScene(std::string_view name, std::string_view vidname, std::vector<double> timers,
                          std::function<void()> trg, std::string_view mus, std::string_view voc, int skipmus) {
  if (core) core->PlayCutScene(name, vidname, std::move(timers), std::move(trg), mus, voc, skipmus);
}

}  // namespace game
