#include "records/export/CompoundDocument.h"

#include "records/export/LittleEndian.h"
#include "records/export/StagedFile.h"

namespace qorvane::records {
namespace {

constexpr std::uint64_t kSectorBytes = 512;
constexpr std::uint32_t kEntriesPerSector = kSectorBytes / 4;
// The header lists the first 109 allocation-table sectors; further ones are listed in
// sectors of their own, 127 to a sector and the link to the next.
constexpr std::uint32_t kHeaderTableSectors = 109;
constexpr std::uint32_t kListedPerListSector = kEntriesPerSector - 1;
// Smaller streams would belong in the mini stream; the stream is padded to this size instead.
constexpr std::uint64_t kMiniStreamCutoff = 4096;

constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kTableSector = 0xFFFFFFFD;
constexpr std::uint32_t kListSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

std::uint32_t SectorsFor(std::uint64_t bytes) {
  return static_cast<std::uint32_t>((bytes + kSectorBytes - 1) / kSectorBytes);
}

struct Layout {
  std::uint32_t streamSectors = 0;
  std::uint32_t directorySector = 0;
  std::uint32_t tableSectors = 0;  // allocation table
  std::uint32_t listSectors = 0;   // table sectors beyond the header's 109

  std::uint32_t FirstTableSector() const { return directorySector + 1; }
  std::uint32_t FirstListSector() const { return FirstTableSector() + tableSectors; }
  std::uint32_t TotalSectors() const { return FirstListSector() + listSectors; }
};

Layout LayoutFor(std::uint64_t streamSize) {
  Layout layout;
  layout.streamSectors = SectorsFor(streamSize);
  layout.directorySector = layout.streamSectors;
  // The table must also cover its own sectors and the list sectors.
  layout.tableSectors = 1;
  while (true) {
    layout.listSectors =
        layout.tableSectors > kHeaderTableSectors
            ? (layout.tableSectors - kHeaderTableSectors + kListedPerListSector - 1) /
                  kListedPerListSector
            : 0;
    if (layout.TotalSectors() <= layout.tableSectors * kEntriesPerSector) {
      return layout;
    }
    ++layout.tableSectors;
  }
}

// A directory entry of 128 bytes.
std::string DirectoryEntry(std::u16string_view name, std::uint8_t type, std::uint32_t child,
                           std::uint32_t startSector, std::uint64_t size) {
  std::string entry;
  for (const char16_t c : name) {
    Put16(entry, c);
  }
  entry.resize(64, '\0');
  Put16(entry, static_cast<std::uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
  entry += static_cast<char>(type);
  entry += static_cast<char>(type == 0 ? 0 : 1);  // black, in a tree of one node per level
  Put32(entry, kNoEntry);                         // left sibling
  Put32(entry, kNoEntry);                         // right sibling
  Put32(entry, child);
  entry.resize(116, '\0');  // class id, state bits and times stay zero
  Put32(entry, startSector);
  Put32(entry, static_cast<std::uint32_t>(size));
  Put32(entry, 0);
  return entry;
}

std::u16string Utf16Of(std::string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

std::string Header(const Layout& layout) {
  std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  header.resize(24, '\0');  // class id
  Put16(header, 0x003E);    // minor version
  Put16(header, 0x0003);    // major version: 512-byte sectors
  Put16(header, 0xFFFE);    // little-endian
  Put16(header, 9);         // sector size 2^9
  Put16(header, 6);         // mini sector size 2^6
  header.resize(40, '\0');
  Put32(header, 0);  // directory sectors: not counted in version 3
  Put32(header, layout.tableSectors);
  Put32(header, layout.directorySector);
  Put32(header, 0);  // transaction signature
  Put32(header, static_cast<std::uint32_t>(kMiniStreamCutoff));
  Put32(header, kEndOfChain);  // no mini table
  Put32(header, 0);
  Put32(header, layout.listSectors == 0 ? kEndOfChain : layout.FirstListSector());
  Put32(header, layout.listSectors);
  for (std::uint32_t i = 0; i < kHeaderTableSectors; ++i) {
    Put32(header, i < layout.tableSectors ? layout.FirstTableSector() + i : kFreeSector);
  }
  return header;
}

}  // namespace

CompoundDocument::CompoundDocument(StagedFile& file, std::string_view streamName)
    : file_(file), streamName_(streamName) {
  // The header's place; it is written when the layout is known.
  file_.Write(std::string(kSectorBytes, '\0'));
}

void CompoundDocument::Write(std::string_view bytes) {
  file_.Write(bytes);
  size_ += bytes.size();
}

void CompoundDocument::Rewrite(std::uint64_t offset, std::string_view bytes) {
  file_.WriteAt(kSectorBytes + offset, bytes);
}

void CompoundDocument::Finish() {
  if (size_ < kMiniStreamCutoff) {
    Write(std::string(kMiniStreamCutoff - size_, '\0'));
  }
  const Layout layout = LayoutFor(size_);
  file_.Write(std::string(layout.streamSectors * kSectorBytes - size_, '\0'));

  std::string directory = DirectoryEntry(u"Root Entry", 5, 1, kEndOfChain, 0);
  directory += DirectoryEntry(Utf16Of(streamName_), 2, kNoEntry, 0, size_);
  directory += DirectoryEntry({}, 0, kNoEntry, 0, 0);
  directory += DirectoryEntry({}, 0, kNoEntry, 0, 0);
  file_.Write(directory);

  // The allocation table: the stream's sectors chained in order, then the markers of the
  // directory, the table itself and the list sectors, then free entries to the last sector.
  std::string table;
  const auto flushTable = [&] {
    if (table.size() >= (1 << 16)) {
      file_.Write(table);
      table.clear();
    }
  };
  for (std::uint32_t sector = 0; sector < layout.tableSectors * kEntriesPerSector; ++sector) {
    std::uint32_t entry = kFreeSector;
    if (sector + 1 < layout.streamSectors) {
      entry = sector + 1;
    } else if (sector + 1 == layout.streamSectors || sector == layout.directorySector) {
      entry = kEndOfChain;
    } else if (sector >= layout.FirstTableSector() && sector < layout.FirstListSector()) {
      entry = kTableSector;
    } else if (sector >= layout.FirstListSector() && sector < layout.TotalSectors()) {
      entry = kListSector;
    }
    Put32(table, entry);
    flushTable();
  }
  for (std::uint32_t list = 0; list < layout.listSectors; ++list) {
    for (std::uint32_t i = 0; i < kListedPerListSector; ++i) {
      const std::uint32_t tableIndex = kHeaderTableSectors + list * kListedPerListSector + i;
      Put32(table, tableIndex < layout.tableSectors ? layout.FirstTableSector() + tableIndex
                                                    : kFreeSector);
    }
    Put32(table, list + 1 < layout.listSectors ? layout.FirstListSector() + list + 1 : kEndOfChain);
    flushTable();
  }
  file_.Write(table);
  file_.WriteAt(0, Header(layout));
}

}  // namespace qorvane::records
