#pragma once

#include <map>
#include <string>
#include <string_view>

// One remembered server connection. The password is held in memory only for the session and
// the stored-password scheme; it never enters the text form, so the text form can go into the
// settings, the log and the connect dialog's list.
class CServerEntry
{
public:
    CServerEntry() = default;

    // Splits at any of "|" and ";", skipping empty tokens, and assigns the tokens in order to
    // host, port, user name, database and password; missing tokens leave fields empty.
    static CServerEntry ParseText(std::string_view text);
    // Host, port, user name and database joined by "|".
    std::string ToText() const;

    const std::string &GetHost() const { return m_host; }
    const std::string &GetPort() const { return m_port; }
    const std::string &GetUserName() const { return m_userName; }
    const std::string &GetDatabase() const { return m_database; }
    const std::string &GetPassword() const { return m_password; }
    void SetHost(std::string host) { m_host = std::move(host); }
    void SetPort(std::string port) { m_port = std::move(port); }
    void SetUserName(std::string userName) { m_userName = std::move(userName); }
    void SetDatabase(std::string database) { m_database = std::move(database); }
    void SetPassword(std::string password) { m_password = std::move(password); }
    void SetPortNumber(int port);
    int GetPortNumber() const { return PortNumber(m_port); }

    // A port text as a number, read like atoi: 0 when it does not start with one, clamped to
    // the int range.
    static int PortNumber(const std::string &text);

    // Host, port, database and user name all present (the password does not count).
    bool IsComplete() const;

private:
    std::string m_host;
    std::string m_port;
    std::string m_userName;
    std::string m_database;
    std::string m_password;
};

// The remembered servers by host text, in the order they are numbered when saved.
using ConnectionMap = std::map<std::string, CServerEntry>;
