#include "platform/registry_file_format.h"

#include <QIODevice>
#include <QMap>
#include <QStringList>

namespace platform {

namespace {

const char kHeader[] = "Windows Registry Editor Version 5.00";
// The registry editor breaks hex data after about 80 columns; so do we, to stay diffable.
constexpr int kHexLineWidth = 76;

QString Quote(const QString& text) {
  QString out = QStringLiteral("\"");
  for (QChar c : text) {
    if (c == u'\\' || c == u'"') out += u'\\';
    out += c;
  }
  out += u'"';
  return out;
}

// Parses a quoted text at `pos` (which is at the opening quote); leaves `pos` after the
// closing quote. False when the closing quote is missing.
bool Unquote(const QString& line, qsizetype& pos, QString& out) {
  out.clear();
  if (pos >= line.size() || line[pos] != u'"') return false;
  for (++pos; pos < line.size(); ++pos) {
    QChar c = line[pos];
    if (c == u'"') {
      ++pos;
      return true;
    }
    if (c == u'\\' && pos + 1 < line.size()) c = line[++pos];
    out += c;
  }
  return false;
}

bool NeedsHexString(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
  return false;
}

void AppendHex(QString& out, const QByteArray& bytes) {
  qsizetype column = out.size();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    out += QString::asprintf("%02x", static_cast<unsigned char>(bytes[i]));
    column += 2;
    if (i + 1 < bytes.size()) {
      out += u',';
      ++column;
      if (column >= kHexLineWidth) {
        out += QStringLiteral("\\\n  ");
        column = 2;
      }
    }
  }
}

QString EncodeValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
      return QString::asprintf("dword:%08x", value.toUInt());
    case QMetaType::QByteArray: {
      QString out = QStringLiteral("hex:");
      AppendHex(out, value.toByteArray());
      return out;
    }
    default: {
      // A string with line breaks or other control characters has no quoted form; the registry
      // editor writes such strings as hex(1), UTF-16LE with the terminating zero.
      const QString text = value.toString();
      if (!NeedsHexString(text)) return Quote(text);
      QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
      utf16.append(2, '\0');
      QString out = QStringLiteral("hex(1):");
      AppendHex(out, utf16);
      return out;
    }
  }
}

bool ParseHexBytes(const QString& text, QByteArray& out) {
  out.clear();
  const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    bool ok = false;
    const uint byte = part.trimmed().toUInt(&ok, 16);
    if (!ok || byte > 0xFF) return false;
    out.append(static_cast<char>(byte));
  }
  return true;
}

// Decodes the data part of a value line; false for forms this store does not keep (other
// registry types, deletions, damage), which are then left out.
bool DecodeValue(const QString& data, QVariant& value) {
  if (data.startsWith(u'"')) {
    qsizetype pos = 0;
    QString text;
    if (!Unquote(data, pos, text)) return false;
    value = text;
    return true;
  }
  if (data.startsWith(QLatin1String("dword:"))) {
    bool ok = false;
    const QString digits = data.mid(6).trimmed();
    const uint number = digits.toUInt(&ok, 16);
    if (!ok || digits.size() > 8) return false;
    value = QVariant::fromValue<quint32>(number);
    return true;
  }
  QByteArray bytes;
  if (data.startsWith(QLatin1String("hex:"))) {
    if (!ParseHexBytes(data.mid(4), bytes)) return false;
    value = bytes;
    return true;
  }
  if (data.startsWith(QLatin1String("hex(1):"))) {
    if (!ParseHexBytes(data.mid(7), bytes) || bytes.size() % 2 != 0) return false;
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                      bytes.size() / 2);
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
    value = text;
    return true;
  }
  return false;
}

// Joins the physical lines of the file into logical ones: hex data goes on over lines that
// end with a backslash.
QStringList LogicalLines(const QString& text) {
  QStringList lines;
  QString pending;
  for (QString line : text.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (!pending.isEmpty()) line = line.trimmed();
    if (line.endsWith(u'\\')) {
      line.chop(1);
      pending += line;
      continue;
    }
    lines.append(pending + line);
    pending.clear();
  }
  if (!pending.isEmpty()) lines.append(pending);
  return lines;
}

}  // namespace

bool ReadRegistryFile(QIODevice& device, QSettings::SettingsMap& map) {
  QString text = QString::fromUtf8(device.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QString key;  // empty: values are outside any key (or in a deleted one) and are skipped
  for (const QString& raw : LogicalLines(text)) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      key = line.mid(1, line.size() - 2);
      if (key.startsWith(u'-')) key.clear();
      key.replace(u'\\', u'/');
      continue;
    }
    // Default values ("@") have no name that QSettings can hold; nothing of ours writes them.
    if (key.isEmpty() || !line.startsWith(u'"')) continue;
    qsizetype pos = 0;
    QString name;
    if (!Unquote(line, pos, name) || name.isEmpty() || pos >= line.size() || line[pos] != u'=')
      continue;
    QVariant value;
    if (DecodeValue(line.mid(pos + 1).trimmed(), value)) map.insert(key + u'/' + name, value);
  }
  return true;
}

bool WriteRegistryFile(QIODevice& device, const QSettings::SettingsMap& map) {
  QMap<QString, QStringList> keys;  // key path -> its value lines, in name order
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const qsizetype slash = it.key().lastIndexOf(u'/');
    if (slash <= 0) continue;
    keys[it.key().left(slash)].append(Quote(it.key().mid(slash + 1)) + u'=' +
                                      EncodeValue(it.value()));
  }
  QString out = QLatin1String(kHeader) + QStringLiteral("\n\n");
  for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
    QString path = it.key();
    path.replace(u'/', u'\\');
    out += u'[' + path + QStringLiteral("]\n");
    for (const QString& line : it.value()) out += line + u'\n';
    out += u'\n';
  }
  const QByteArray bytes = out.toUtf8();
  return device.write(bytes) == bytes.size();
}

QSettings::Format RegistryFileFormat() {
  static const QSettings::Format format = QSettings::registerFormat(
      QStringLiteral("reg"), ReadRegistryFile, WriteRegistryFile, Qt::CaseSensitive);
  return format;
}

}  // namespace platform
