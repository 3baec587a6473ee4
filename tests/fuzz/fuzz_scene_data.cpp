// A room's scene data file, with a part beside it that holds the same text.
#include "platform/scene.h"
#include "platform/scene_data.h"
#include "platform/trace.h"

#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = hoafuzz::Text(data, size);
  const std::string file = hoafuzz::WriteScratch("scene/rm_fuzz.json", text);
  hoafuzz::WriteScratch("scene/part_a.json", text);
  plat::Scene scene;
  plat::Trace trace;
  plat::SceneDataResult res = plat::LoadSceneData(scene, trace, file);
  for (const std::string& name : res.created) (void)scene.Exists(name);
  return 0;
}
