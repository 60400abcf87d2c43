#pragma once

#include <QEvent>
#include <QString>

#include <utility>

// What the folder view asks its host to open: a pair of files, in a new top-level window when
// forceNewWindow is set, else in a window that already shows that pair when there is one.
struct PlxmguiOpenFilePair {
  bool forceNewWindow = false;
  QString leftPath;
  QString rightPath;
};

// A request of the tool's main window to its host, posted to the parent widget as an event whose
// type is the id value the host created the main window with (PLXMGUI_SHELL_WINDOW_ID for the
// program shell). The class is header-only so that the library and every host build the same
// layout; a host tells requests apart by the event type, never by RTTI across the library edge.
class PlxmguiRequestEvent : public QEvent {
 public:
  enum Kind { kOpenFilePair = 1 };

  PlxmguiRequestEvent(int idValue, Kind kind, PlxmguiOpenFilePair pair)
      : QEvent(static_cast<QEvent::Type>(idValue)), kind(kind), pair(std::move(pair)) {}

  Kind kind;
  PlxmguiOpenFilePair pair;
};
