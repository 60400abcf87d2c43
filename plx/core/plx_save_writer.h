#pragma once

#include <apr_pools.h>

#include <cstddef>
#include <string>

#include "platform/atomic_file.h"
#include "plx_byte_encoders.h"
#include "plx_pool_array.h"

// Writes a document's text, handed over piece by piece in file order, as a file in one
// encoding, replacing the file only once all of it is written. Text in an encoding the engine
// encodes itself goes to the file a block at a time, so that saving a large document never
// holds a second copy of its text; the converter's encodings are converted whole, as some of
// them (UTF-16 with its mark, the stateful ones) would write something else block by block.
class plx_save_writer {
 public:
  plx_save_writer(const char *encoding, apr_pool_t *scratch);
  plx_save_writer(const plx_save_writer &) = delete;
  plx_save_writer &operator=(const plx_save_writer &) = delete;

  // Creates the new file next to path and writes the bytes that stand before the text.
  bool Open(const std::string &path, const char *prefix, size_t prefix_len);
  void Put(const char16_t *text, size_t len);
  // Encodes and writes what is left and puts the file in place; false when a character cannot
  // be encoded or the file cannot be written, and then the old file stays as it was.
  bool Commit();

 private:
  bool Flush(size_t keep_tail);
  bool EncodeAndWrite(const char16_t *text, size_t len);

  // Units gathered before they are encoded and written: about 384 KiB of output at most.
  static constexpr size_t kBlockUnits = size_t{1} << 17;

  const char *encoding_;
  const plx_byte_encoder encoder_;  // null: the converter encodes
  apr_pool_t *scratch_;
  platform::AtomicFileWriter file_;
  plx_pool_array<char16_t> pending_;
  char *bytes_ = nullptr;
  bool ok_ = true;
};
