/*
 * Makes the test profile the current one: looks it up in the store's list, then either loads its
 * own data or adds it, fills the global record in hand and saves that.
 */
#include "game/shared/cheater/test_profile.h"

#include <algorithm>

#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/profile_store.h"

namespace game {

void UseTestProfile(plat::Platform& p) {
  plat::ProfileStore& store = p.profiles();
  const std::vector<std::string> names = store.List();
  const bool found = std::find(names.begin(), names.end(), kTestProfile) != names.end();
  if (found) {
    // Play goes on with its own data, so the next save writes nothing else over it.
    store.Choose(kTestProfile);
    if (!store.Load()) p.trace().Log("[cheater] the profile " + std::string(kTestProfile) + " could not be loaded");
    return;
  }
  // When nothing could be added, the profile in use stays chosen and its record is not touched.
  if (store.Add(kTestProfile) == 0) return;
  // Chosen before the save, so the new record is stored under this profile and not the one used
  // before.
  store.Choose(kTestProfile);
  plat::Value& g = p.profile_global();
  g = plat::Value::object();
  rec::Set(g, rec::gamemode, 0);
  rec::Set(g, rec::currentprogress, "std");
  rec::Set(g, rec::progress,
           plat::Value{{"std", {{progress::kCommon, {{rec::hinttimer.key, 0}}}}}});
  store.Save();
}

}  // namespace game
