// The resources of the real executable, as Windows reads them: every one of
// the compiled script (whose contents the Linux tests check byte by byte),
// and the icon group at each of its sizes.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <tuple>

#include "bytes.hpp"
#include "res_file.hpp"

namespace {

using Entry = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t, resources::Bytes>;

// Maps the executable as data, so that its resources can be read without running its entry point.
// The handle is null when loading fails, which each test asserts before using it.
struct Module {
  HMODULE handle = LoadLibraryExW(ORVANE_EXE, nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ~Module() {
    if (handle) FreeLibrary(handle);
  }
};

// What the nested enumerations gather. Its address travels as the LONG_PTR from on_type through
// on_name to on_language, so it must live until EnumResourceTypesW returns.
struct Reading {
  HMODULE module;
  std::set<Entry> entries;
  bool named = false;  // a type or name given as text, which the script has none of
};

BOOL CALLBACK on_language(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language,
                          LONG_PTR data) {
  auto& reading = *reinterpret_cast<Reading*>(data);
  const HRSRC found = FindResourceExW(module, type, name, language);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  // A resource that cannot be read is left out and the enumeration goes on; the comparison with
  // the script then shows the gap.
  if (!bytes) return TRUE;
  // Windows carries a numeric type or name in the pointer itself, so narrowing the pointer gives
  // the number back: MAKEINTRESOURCEW(32512) becomes 32512. The bytes are copied, as the locked
  // ones belong to the module.
  reading.entries.emplace(static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(type)),
                          static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(name)), language,
                          resources::Bytes(bytes, bytes + SizeofResource(module, found)));
  return TRUE;
}

BOOL CALLBACK on_name(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR data) {
  // For a text name the narrowing in on_language would yield a meaningless number; the flag makes
  // the test fail on its own account.
  if (!IS_INTRESOURCE(name)) reinterpret_cast<Reading*>(data)->named = true;
  EnumResourceLanguagesW(module, type, name, on_language, data);
  return TRUE;
}

BOOL CALLBACK on_type(HMODULE module, LPWSTR type, LONG_PTR data) {
  if (!IS_INTRESOURCE(type)) reinterpret_cast<Reading*>(data)->named = true;
  EnumResourceNamesW(module, type, on_name, data);
  return TRUE;
}

TEST(ExecutableResources, AreEveryOneOfTheCompiledScriptAndNoOther) {
  const Module program;
  ASSERT_TRUE(program.handle) << GetLastError();
  Reading reading{program.handle, {}, false};
  EnumResourceTypesW(program.handle, on_type, reinterpret_cast<LONG_PTR>(&reading));
  EXPECT_FALSE(reading.named);

  // Sets on both sides, so that the order of the .res file and that of the enumeration play no
  // part.
  std::set<Entry> script;
  for (const auto& resource : resources::read_res(resources::read_file(ORVANE_RES_FILE))) {
    const auto* type = std::get_if<std::uint16_t>(&resource.type);
    const auto* name = std::get_if<std::uint16_t>(&resource.name);
    ASSERT_TRUE(type && name);
    if (*type == 0) continue;  // the empty entry that opens a .res file
    script.emplace(*type, *name, resource.language, resource.data);
  }
  // Without this, two empty sets would compare equal and the test would pass on nothing.
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(reading.entries, script);
}

TEST(ExecutableResources, GiveWindowsTheIconAtEachSizeOfItsGroup) {
  const Module program;
  ASSERT_TRUE(program.handle);
  EXPECT_TRUE(FindResourceExW(program.handle, RT_GROUP_ICON, MAKEINTRESOURCEW(32512),
                              MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)));
  for (const int size : {16, 24, 32, 48, 64, 256}) {
    const auto icon = static_cast<HICON>(
        LoadImageW(program.handle, MAKEINTRESOURCEW(32512), IMAGE_ICON, size, size, 0));
    ASSERT_TRUE(icon) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    // GetIconInfo hands over copies of both bitmaps, which the caller must delete; their measures
    // are already in `colour`. The icon was loaded without LR_SHARED, so it is destroyed too.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmBitsPixel, 32) << size;
  }
}

}  // namespace
