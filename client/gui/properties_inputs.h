#pragma once

#include <string>

#include "properties_dlg.h"

class WireMessage;

namespace tvn {
class ProjectTreeItem;
}

// What the model and the settings add to a properties reply.
struct PropertiesContext
{
    const tvn::ProjectTreeItem *item = nullptr;  // the request's project, null when unknown
    std::string workingFolder;                   // of that project; empty when none
    bool extendedBuild = false;
};

// The texts and lists of the properties sheet for a reply to a properties request: a file's
// (the request named one) with its working copy's version, date and size, or a project's with
// its counts, its cloak and its deleted items. The graphical client and the plug-in fill their
// sheets here.
CPropertiesDlg::Inputs PropertiesInputsOf(const WireMessage &reply, const WireMessage &request,
                                          const PropertiesContext &context);
