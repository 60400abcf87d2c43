#include "tvncmd_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace tvntest {

namespace fs = std::filesystem;

TvncmdTest::TvncmdTest(std::vector<std::string> serverArgs) : m_server(std::move(serverArgs))
{
    std::string pattern = (fs::temp_directory_path() / "tvncmd.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_root = pattern;
    m_work = m_root / "work";
    m_home = m_root / "home";
    fs::create_directories(m_work);
}

TvncmdTest::~TvncmdTest()
{
    std::error_code ignored;
    // Read-only files inside would not stop the removal, but their folders must be writable.
    fs::remove_all(m_root, ignored);
}

std::vector<std::string> TvncmdTest::Login(const std::string& user) const
{
    return {"-server", "127.0.0.1:" + std::to_string(m_server.Port()), "-name", user,
            "-database", "Main"};
}

TvncmdRun TvncmdTest::RunCall(TvncmdCall call, const std::string& user)
{
    std::vector<std::string> args = Login(user);
    args.insert(args.end(), call.args.begin(), call.args.end());
    call.args = args;
    if (call.folder.empty())
        call.folder = Work();
    call.env.emplace("TVNPASSWORD", m_server.Password());
    TvncmdRun run = RunTvncmd(call);
    // Whatever a run prints, the password is never part of it.
    EXPECT_EQ(run.output.find(m_server.Password()), std::string::npos) << run.output;
    return run;
}

TvncmdRun TvncmdTest::Run(const std::vector<std::string>& args, const std::string& user)
{
    TvncmdCall call;
    call.args = args;
    call.env["TVNHOME"] = Home();
    return RunCall(call, user);
}

TvncmdRun TvncmdTest::RunWithoutHome(const std::vector<std::string>& args, const std::string& user)
{
    TvncmdCall call;
    call.args = args;
    call.unset = {"TVNHOME"};
    return RunCall(call, user);
}

std::vector<std::vector<int>> TvncmdTest::Requests() const
{
    return LoggedRequestCodes(m_server.Folder() + "/requests.jsonl");
}

std::string TvncmdTest::StateFile() const
{
    return Home() + "/servers/127000000001/database1.tvn";
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace tvntest
