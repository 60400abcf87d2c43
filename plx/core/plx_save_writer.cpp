#include "plx_save_writer.h"

#include <cstring>
#include <string_view>

#include "plx_charset.h"

plx_save_writer::plx_save_writer(const char *encoding, apr_pool_t *scratch)
    : encoding_(encoding), encoder_(plx_find_byte_encoder(encoding)), scratch_(scratch), pending_(scratch) {}

bool plx_save_writer::Open(const std::string &path, const char *prefix, size_t prefix_len) {
  ok_ = file_.Open(path) && file_.Write(std::string_view(prefix, prefix_len));
  if (ok_ && encoder_) {
    bytes_ = static_cast<char *>(apr_palloc(scratch_, kBlockUnits * PLX_MAX_ENCODED_BYTES_PER_UNIT));
    ok_ = bytes_ && pending_.reserve(kBlockUnits);
  }
  return ok_;
}

void plx_save_writer::Put(const char16_t *text, size_t len) {
  while (ok_ && len > 0) {
    if (encoder_ && pending_.size() == kBlockUnits) {
      // A surrogate pair is encoded as one character, so its first half waits for the second.
      ok_ = Flush(plx_is_high_surrogate(pending_.back()) ? 1 : 0);
      if (!ok_) return;
    }
    size_t n = len;
    if (encoder_ && n > kBlockUnits - pending_.size()) n = kBlockUnits - pending_.size();
    if (!pending_.reserve(pending_.size() + n)) {
      ok_ = false;
      return;
    }
    std::memcpy(pending_.data() + pending_.size(), text, n * sizeof(char16_t));
    pending_.set_size(pending_.size() + n);
    text += n;
    len -= n;
  }
}

bool plx_save_writer::Flush(size_t keep_tail) {
  const size_t len = pending_.size() - keep_tail;
  if (!EncodeAndWrite(pending_.data(), len)) return false;
  std::memmove(pending_.data(), pending_.data() + len, keep_tail * sizeof(char16_t));
  pending_.set_size(keep_tail);
  return true;
}

bool plx_save_writer::EncodeAndWrite(const char16_t *text, size_t len) {
  if (len == 0) return true;
  size_t used = 0;
  if (encoder_) {
    return encoder_(text, len, bytes_, &used) && file_.Write(std::string_view(bytes_, used));
  }
  // No encoding the converter knows takes more than six bytes for a unit.
  const size_t cap = len * 6;
  char *bytes = static_cast<char *>(apr_palloc(scratch_, cap));
  return bytes && plx_encode_charset(encoding_, text, len, bytes, cap, &used, scratch_) &&
         file_.Write(std::string_view(bytes, used));
}

bool plx_save_writer::Commit() {
  ok_ = ok_ && Flush(0) && file_.Commit();
  if (!ok_) file_.Discard();
  return ok_;
}
