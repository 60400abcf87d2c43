// A reference server with its demo database, and a private working folder and home folder for
// the console client runs of one test.
#pragma once

#include "test_server.h"
#include "tvncmd_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tvntest {

class TvncmdTest : public ::testing::Test {
protected:
    explicit TvncmdTest(std::vector<std::string> serverArgs = {});
    ~TvncmdTest() override;

    // -server, -name, -database for the demo database; the password travels in TVNPASSWORD.
    std::vector<std::string> Login(const std::string& user = "alice") const;
    // Runs with Login() in front of `args`, in the working folder, with TVNHOME set to Home().
    TvncmdRun Run(const std::vector<std::string>& args, const std::string& user = "alice");
    // The same without a home folder.
    TvncmdRun RunWithoutHome(const std::vector<std::string>& args,
                             const std::string& user = "alice");
    TvncmdRun RunCall(TvncmdCall call, const std::string& user = "alice");

    std::vector<std::vector<int>> Requests() const;
    std::string Work() const { return m_work.string(); }
    std::string Home() const { return m_home.string(); }
    // The state file of the demo database "Main" on 127.0.0.1.
    std::string StateFile() const;

    TestServer m_server;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_work;
    std::filesystem::path m_home;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace tvntest
