// Reads arbitrary bytes as every resource table at once: each loader finds
// the bytes under its own table's name (and under every name a table
// refers to), and every lookup runs over what was kept.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/ResTables.h"

namespace {

// Gives the same bytes for every file name. It keeps only the caller's pointer, so the input must
// outlive it.
class FuzzSource : public IDBFileSource {
 public:
  FuzzSource(const uint8_t* data, size_t size) : m_data(data), m_size(static_cast<uint32_t>(size)) {}
  uint32_t GetDBFileLenth(const char*) override { return m_size; }
  bool LoadDBFile(const char*, void* buffer, uint32_t size) override {
    // A buffer of any other size than the reported length is refused, so the copy can't run past
    // the input. An empty file still loads, without handing memcpy a possibly null pointer.
    if (size != m_size) return false;
    if (size) std::memcpy(buffer, m_data, size);
    return true;
  }

 private:
  const uint8_t* m_data;
  uint32_t m_size;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs of up to 1048576 bytes are taken; the cap also keeps the source's cast to 32 bits from
  // cutting the size.
  if (size > (1u << 20)) return 0;
  FuzzSource source(data, size);
  CResTables tables(source);
  tables.AddResLodConfig(0, "ini/3dobj.dbc", "ini/3deffectobj.dbc", "ini/3dtexture.dbc", nullptr);
  tables.SetCurrentResLod(0);
  tables.SetFallbackResLod();
  tables.LoadRes("ini/sound.dbc", tables.Sounds());
  RES_ID_MAP wide;
  tables.LoadResBin64("ini/motion.dbc", wide);
  tables.CreateMaterialInfo();
  tables.Create3DSimpleObjInfo();
  tables.CreateMy3DEffectInfo();
  tables.CreateEmotionIconInfo();
  tables.CreateRoleComponentInfo();
  tables.AddResLodConfig(1, nullptr, nullptr, nullptr, "ini/custom.dbc");

  // The sum makes every result count: strlen walks each string to its end, so a record kept
  // without a terminator is read past its bounds here.
  size_t total = 0;
  for (const RES_ID_MAP* map : {&tables.Sounds(), &wide}) {
    for (const auto& [id, record] : *map) total += std::strlen(record) + id;
  }
  // Tries fixed small ids whether or not the input holds them, so a null result is normal and is
  // skipped.
  for (uint32_t id = 0; id < 4; ++id) {
    if (const char* name = tables.FindLodObj(id)) total += std::strlen(name);
    if (const SIMPLE_OBJ_INFO* info = tables.Get3DSimpleObjInfo(id)) total += info->dwPartCount;
    if (const SIMPLE_OBJ_INFO_EX* info = tables.Get3DSimpleObjInfoEx(id)) {
      // The record's own part count bounds the loop, so a count larger than its material array
      // shows up as a bad read.
      for (uint32_t p = 0; p < info->info.dwPartCount; ++p) {
        if (info->info.pMaterial[p]) total += static_cast<size_t>(info->info.pMaterial[p]->Power);
      }
    }
  }
  for (int i = 0; i < tables.GetEmotionIconInfoAmount(); ++i) total += std::strlen(tables.GetEmotionIconInfo(i));
  const char* names[8] = {};
  const int count = tables.GetRolePartConfig(names, 8);
  for (int i = 0; i < count; ++i) {
    total += std::strlen(names[i]);
    if (const char* motion = tables.Get3DMotionRes(names[i], 1)) total += std::strlen(motion);
  }
  // From here on only the number in total is used, none of the pointers the tables gave out.
  tables.Destroy();
  // The volatile store keeps the compiler from dropping the reads that built the sum.
  volatile size_t sink = total;
  (void)sink;
  return 0;
}
