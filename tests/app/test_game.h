#pragma once
// A tiny game for the front end's tests and play-throughs: a shell
// ("assets/shared/mod_common") that starts one of two rooms, a hall with a
// lamp (its state in words), a box that opens a close-up with a key in it, a
// door that takes the key and opens a window (covering the screen) whose
// button switches to the garden chapter; a painting under a shelf, a hidden
// shadow and a frame off screen that a player cannot reach.
// Its scene data lives in tests/app/assets/.
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace demo {

inline constexpr double kCaptionTime = 2.0;

// Marks `key` ("done" or "start") of a progress record in the table in use.
inline void SetFlag(plat::Platform& p, const std::string& name, const char* key) {
  plat::Value& g = p.profile_global();
  const std::string current = plat::Str(plat::Member(g, "currentprogress"), "std");
  g["progress"][current][name][key] = 1;
}

inline plat::Value FreshProfile() {
  return plat::Value{{"currentprogress", "std"}, {"progress", {{"std", {{"common", plat::Value::object()}}}}}};
}

class Common : public plat::Module {
 public:
  explicit Common(plat::Platform& p) : Module(p) {
    Op("Start", [this](const plat::Value& a) {
      Start(plat::Str(plat::At(a, 0)), plat::Str(plat::At(a, 1)));
      return plat::Value();
    });
    Op("ShowCaption", [this](const plat::Value& a) {
      ShowCaption(plat::Str(plat::At(a, 0)));
      return plat::Value();
    });
    Op("key", [this](const plat::Value&) {
      plat_.trace().Log("[common] key " + plat_.input().Current().key);
      return plat::Value();
    });
  }

 private:
  void Start(const std::string& point, const std::string& param) {
    plat_.trace().Log("[common] start " + (point.empty() ? std::string("(launch)") : point) +
                      (param.empty() ? "" : " " + param));
    plat::ProfileStore& store = plat_.profiles();
    const std::string current = store.Current();
    const bool named = current != plat::ProfileStore::kNoProfiles && current != plat::ProfileStore::kCorruptList;
    if (point.empty()) {
      // Launch: a new game every time, so a play-through starts from scratch.
      plat_.profile_global() = FreshProfile();
      if (named) store.MarkSaveAllowed(true);
    } else if (named && !store.Load()) {
      plat_.trace().Log("[common] profile load failed");
    }
    if (!plat_.profile_global().is_object()) plat_.profile_global() = FreshProfile();

    if (plat_.modules().IsRegistered("assets/shared/mod_room")) plat_.LoadModule("assets/shared/mod_room");
    const std::string chapter = point.empty() ? "hall" : point;
    const std::string path = "assets/levels/" + chapter + "/mod_" + chapter;
    if (!plat_.modules().IsRegistered(path)) {
      plat_.trace().Log("[common] unknown chapter " + chapter);
      return;
    }
    if (plat::Module* m = plat_.LoadModule(path)) m->CallIfDefined("Open");
  }

  void ShowCaption(const std::string& text) {
    plat::Scene& s = plat_.scene();
    s.SetText("txt_caption", text);
    s.SetVisible("txt_caption", true);
    s.TimerStart("tmr_caption", kCaptionTime, [&s] { s.SetVisible("txt_caption", false); });
  }
};

// A chapter of one room: its Open opens the room.
template <const char* kRoom>
class Chapter : public plat::Module {
 public:
  explicit Chapter(plat::Platform& p) : Module(p) {
    Bind("Open", [this] {
      const std::string room = std::string("rm_") + kRoom;
      if (plat::Module* m = plat_.LoadModule("assets/levels/demo/" + room + "/mod_" + room)) m->CallIfDefined("Open");
    });
  }
};
inline constexpr char kHall[] = "hall";
inline constexpr char kGarden[] = "garden";

class Hall : public plat::Module {
 public:
  explicit Hall(plat::Platform& p) : Module(p) {
    Op("Open", [](const plat::Value&) { return plat::Value(); });
    Op("clk_lamp", [this](const plat::Value&) {
      lit_ = true;
      return Caption("The lamp is lit.");
    });
    Op("ViewState", [this](const plat::Value&) {
      return plat::Value::array({lit_ ? "the lamp is lit" : "the lamp is out"});
    });
    // Fades the caption out without hiding it, as skins do.
    Op("clk_fader", [this](const plat::Value&) {
      plat_.scene().Set("txt_caption", plat::Prop::Alpha, 0);
      return plat::Value();
    });
    // Slides the caption out of the field, still visible, as notice panels go.
    Op("clk_slider", [this](const plat::Value&) {
      plat_.scene().Set("txt_caption", plat::Prop::X, -400);
      return plat::Value();
    });
    Op("clk_tv", [this](const plat::Value&) {
      plat_.sound().Play(plat::SoundChannel::Effects, "assets/levels/demo/rm_hall/aud_click");
      plat_.video().SetResource("vid_hall_tv", "assets/levels/demo/rm_hall/vid_news");
      plat_.video().Play("vid_hall_tv");
      return plat::Value();
    });
    Op("clk_box", [this](const plat::Value&) {
      Show("zz_box", true);
      return plat::Value();
    });
    Op("clk_zz_box_close", [this](const plat::Value&) {
      Show("zz_box", false);
      return plat::Value();
    });
    Op("get_key", [this](const plat::Value&) {
      Show("obj_key", false);
      Show("inv_key", true);
      SetFlag(plat_, "get_key", "done");
      return plat::Value();
    });
    Op("enter_door", [this](const plat::Value&) {
      plat_.scene().SetText("txt_tooltip", "A heavy door.");
      plat_.scene().SetVisible("txt_tooltip", true);
      return plat::Value();
    });
    Op("leave_door", [this](const plat::Value&) {
      plat_.scene().SetVisible("txt_tooltip", false);
      return plat::Value();
    });
    Op("drop_key", [this](const plat::Value&) {
      plat::Scene& s = plat_.scene();
      s.SetPos("inv_key", 100, 700);  // back to its place in the inventory
      // The box hands the key back to the pointer, to be dropped again.
      if (plat_.input().Current().target == "obj_box") {
        plat_.input().Hold("inv_key");
        return Caption("The box gives the key back.");
      }
      if (plat_.input().Current().target != "obj_door") {
        SetFlag(plat_, "open_door", "start");
        return Caption("That does not fit.");
      }
      Show("inv_key", false);
      SetFlag(plat_, "open_door", "done");
      Show("wnd_door", true);
      return plat::Value();
    });
    Op("clk_wnd_door_ok", [this](const plat::Value&) {
      Show("wnd_door", false);
      plat_.LevelSwitch("common.Start('garden');");
      return plat::Value();
    });
  }

 private:
  bool lit_ = false;
  void Show(const char* name, bool on) {
    plat_.scene().SetVisible(name, on);
    plat_.scene().SetInput(name, on);
  }
  plat::Value Caption(const char* text) {
    plat_.modules().Call("common", "ShowCaption", plat::Value::array({text}));
    return plat::Value();
  }
};

class Garden : public plat::Module {
 public:
  explicit Garden(plat::Platform& p) : Module(p) {
    Op("Open", [this](const plat::Value&) { return Caption("You are in the garden."); });
    Op("clk_bench", [this](const plat::Value&) { return Caption("A quiet bench."); });
  }

 private:
  plat::Value Caption(const char* text) {
    plat_.modules().Call("common", "ShowCaption", plat::Value::array({text}));
    return plat::Value();
  }
};

template <class T>
void Add(plat::Modules& m, std::string path, std::string public_name) {
  m.Register(std::move(path), std::move(public_name), [](plat::Platform& p) { return std::make_unique<T>(p); });
}

inline void RegisterAll(plat::Modules& m) {
  Add<Common>(m, "assets/shared/mod_common", "common");
  Add<Chapter<kHall>>(m, "assets/levels/hall/mod_hall", "hall");
  Add<Chapter<kGarden>>(m, "assets/levels/garden/mod_garden", "garden");
  Add<Hall>(m, "assets/levels/demo/rm_hall/mod_rm_hall", "rm_hall");
  Add<Garden>(m, "assets/levels/demo/rm_garden/mod_rm_garden", "rm_garden");
}

}  // namespace demo
