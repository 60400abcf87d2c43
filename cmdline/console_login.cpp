#include "console_login.h"

#include "code_names.h"
#include "console_print.h"
#include "console_socket.h"
#include "console_wire.h"
#include "text_compare.h"
#include "wire_codes.h"

#include <cstdlib>
#include <vector>

namespace {

// The database of the alias at the same position in "Database Aliases" as its line in the
// Challenge body; none when no alias matches.
std::optional<std::string> database_of_alias(const console_message& challenge,
                                             const std::string& alias)
{
    const std::optional<std::string> aliases =
        find_header(challenge.headers.view(), "Database Aliases");
    if (!aliases)
        return std::nullopt;
    std::size_t position = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = aliases->find(',', start);
        if (equals_nocase(std::string_view(*aliases).substr(start, comma - start), alias))
            break;
        if (comma == std::string::npos)
            return std::nullopt;
        start = comma + 1;
        ++position;
    }
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < position; ++i) {
        line_start = challenge.body.find('\n', line_start);
        if (line_start == std::string::npos)
            return std::nullopt;
        ++line_start;
    }
    const std::size_t line_end = challenge.body.find('\n', line_start);
    if (line_end == std::string::npos)
        return std::nullopt;
    std::string line = challenge.body.substr(line_start, line_end - line_start);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        return std::nullopt;
    return line;
}

}  // namespace

int receive_challenge(console_session& session, console_message& challenge)
{
    if (receive_head(session.connection, challenge) != 0)
        return -1;
    return receive_body(session.connection, challenge);
}

int login(console_session& session, command_options& options)
{
    console_message challenge;
    if (const int result = receive_challenge(session, challenge); result < 0)
        return result;
    const std::string version =
        find_header(challenge.headers.view(), "Protocol-Version").value_or("");
    if (std::strtod(version.c_str(), nullptr) < 2.0) {
        console_print("Incompatible protocol version: Expected %s, Received %s", "2.0",
                      version.c_str());
        return -1;
    }
    if (!options.database && options.alias) {
        options.database = database_of_alias(challenge, *options.alias);
        if (!options.database) {
            console_print("Unable to match database alias to a database on the server.");
            return -1;
        }
        if (options.verbose)
            console_print("\nMatched alias '%s' to database '%s'\n\n", options.alias->c_str(),
                          options.database->c_str());
    }
    if (challenge.code != wire::Challenge) {
        console_print("Unexpected server message.  Expected a 200 Challenge, but got a %d (%s)\n",
                      challenge.code, code_name(challenge.code));
        return -1;
    }
    if (options.verbose)
        console_print("Received Challenge from server\n");

    console_message request;
    request.code = wire::Login;
    request.add_header("Protocol-Version", "2.0");
    request.add_header("Database", options.database.value_or(""));
    request.add_header("Username", options.user.value_or(""));
    request.add_header("Password", options.password.value_or(""));
    if (const long sent = send_message(session.connection, request, options); sent < 0)
        return static_cast<int>(sent);

    console_message answer;
    if (receive_head(session.connection, answer) != 0 ||
        receive_body(session.connection, answer) != 0)
        return -1;
    switch (answer.code) {
    case wire::Success:
        return 0;
    case wire::AuthorizationFailed:
        console_print("Login Failed.  Could not authenticate user name and password.\n");
        return -1;
    case wire::FailedDatabaseOpen:
        console_print("Failed to open database: %s\n\n\n", options.database->c_str());
        console_print("Available databases:\n%s\n", challenge.body.c_str());
        return -1;
    default:
        console_print("Unexpected server message after login.  Expected a 300 Success, but got a "
                      "%d (%s)\n",
                      answer.code, code_name(answer.code));
        console_print("Server Message Body = %s.\n", answer.body.c_str());
        return -1;
    }
}

void disconnect(console_session& session, const command_options& options)
{
    if (session.connection.socket < 0)
        return;
    console_message request;
    request.code = wire::Disconnect;
    send_message(session.connection, request, options);
    socket_close(session.connection.socket);
    session.connection.socket = -1;
}
