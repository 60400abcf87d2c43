// What the server remembers about one connection between its requests.
#pragma once

#include <string>

#include "account_store.h"

namespace tvnserver {

struct Session {
    int connectionId = 0;
    bool loggedIn = false;
    User user;
    Database database;
    // Whether the login reply told the client about the extended history rows; the history
    // bodies carry the label-comment line exactly then.
    bool extendedBuild = false;
    bool bugTrackingLoggedIn = false;
    std::string bugTrackingUser;
};

}  // namespace tvnserver
