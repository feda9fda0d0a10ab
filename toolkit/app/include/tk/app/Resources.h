#pragma once
/// \file
/// Resources compiled into the program. The build embeds files under names (tk_embed_resources
/// in cmake/TkResources.cmake); the generated source registers its table when the program starts,
/// and lookups by name ignore case. Bitmaps are stored in the packed form of bitmap resources
/// (the .bmp file without its 14-byte file header), icons as whole .ico files, anything else as
/// raw data.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tk/graphics/BitmapHandle.h"

namespace tk {

/// The module whose resources are searched. Every resource linked into the program belongs to
/// the program's module, HInstance.
using HINSTANCE = std::uintptr_t;
inline constexpr HINSTANCE HInstance = 1;  ///< the program's module

/// The type of a resource, by the numbers resource compilers use.
using TResourceType = std::uint16_t;
inline constexpr TResourceType RT_BITMAP =
    2;  ///< a bitmap, stored packed (the .bmp file without its file header)
inline constexpr TResourceType RT_RCDATA = 10;  ///< raw data (form descriptions, any other file)
/// Here: a whole .ico file (resource compilers split it into icon and group entries).
inline constexpr TResourceType RT_GROUP_ICON = 14;

/// One embedded resource, as the generated table lists it.
struct TResourceEntry {
  const char* Name;          ///< upper case, as resource compilers store names
  TResourceType Type;        ///< RT_BITMAP, RT_RCDATA or RT_GROUP_ICON
  const std::uint8_t* Data;  ///< the bytes, for the program's lifetime
  std::size_t Size;          ///< the number of bytes
};

/// One generated table. Tables link themselves into the program's list while static objects are
/// constructed, before main, and are only read afterwards.
class TResourceTable {
 public:
  /// Links the table into the program's list (the generated code's static object does this).
  TResourceTable(const TResourceEntry* entries, std::size_t count);
  /// Unlinks the table.
  ~TResourceTable();
  TResourceTable(const TResourceTable&) = delete;
  TResourceTable& operator=(const TResourceTable&) = delete;
  /// The table's entries.
  std::span<const TResourceEntry> Entries() const { return {FEntries, FCount}; }
  /// The table linked before this one; nullptr at the end of the list.
  const TResourceTable* Next() const { return FNext; }

 private:
  friend class TResourceTables;
  const TResourceEntry* FEntries;
  std::size_t FCount;
  TResourceTable* FNext = nullptr;
};

/// The bytes of a resource of the given type; an empty span when the module has none by that
/// name (names compare without regard to ASCII case).
std::span<const std::uint8_t> FindResource(HINSTANCE instance, std::string_view name,
                                           TResourceType type);
/// The bitmap resource `name` as a new handle, or 0 when there is none. A stored bitmap that does
/// not decode throws EInvalidGraphic.
HBITMAP LoadBitmap(HINSTANCE instance, std::string_view name);

}  // namespace tk
