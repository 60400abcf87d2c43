#include "demo_database.h"

#include <stdexcept>

#include "account_store.h"
#include "bug_store.h"
#include "checkout_store.h"
#include "file_store.h"
#include "history_store.h"
#include "project_store.h"
#include "server_time.h"

namespace tvnserver {

namespace {

constexpr int64_t kDay = 24 * 3600;

class DemoBuilder {
public:
    DemoBuilder(SqlDb& db, int64_t databaseId)
        : m_databaseId(databaseId), m_projects(db), m_files(db), m_checkouts(db), m_history(db) {
        m_start = NowSeconds() - 30 * kDay;
    }

    // Each step of the demo happens a day after the previous one, so that labels and
    // history bounds fall between versions.
    int64_t Tick() { return m_start += kDay; }

    Project MakeProject(const std::string& path) {
        Project current = m_projects.Root(m_databaseId);
        size_t start = 2;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            std::string name = path.substr(start, end == std::string::npos ? end : end - start);
            std::optional<Project> child = m_projects.Child(current.id, name, false);
            if (!child) {
                int64_t id = m_projects.Create(m_databaseId, current.id, name);
                Event(current, name, false, "Created", "alice", "", 0);
                child = m_projects.Get(id);
            }
            current = *child;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return current;
    }

    FileLink AddFile(const Project& project, const std::string& name, const std::string& content,
                     const std::string& user, const std::string& comment) {
        Version first = NewVersion(content, user, comment, "Added");
        bool binary = content.find('\0') != std::string::npos;
        FileLink link = *m_files.Get(m_files.Add(project.id, name, binary, first));
        Event(project, name, true, "Added", user, comment, 1);
        return link;
    }

    void CheckIn(const Project& project, const FileLink& link, const std::string& content,
                 const std::string& user, const std::string& comment) {
        int number =
            m_files.AddVersion(link.itemId, NewVersion(content, user, comment, "Checked in"));
        Event(project, link.name, true, "Checked in", user, comment, number);
    }

    void LabelProject(const Project& project, const std::string& label,
                      const std::string& comment) {
        int64_t date = Tick();
        m_projects.AddLabel(project.id, ProjectLabel{label, comment, date, "alice"});
        m_history.Record(HistoryEvent{project.id, "", false, "Labeled", "alice", date, "", 0,
                                      label, comment});
    }

    FileLink Share(const FileLink& link, const Project& target) {
        FileLink shared = *m_files.Get(m_files.Share(link.itemId, target.id, link.name));
        Event(target, link.name, true, "Shared", "alice", "", m_files.Latest(link.itemId));
        return shared;
    }

    void Pin(const Project& project, const FileLink& link, int version) {
        m_files.SetPin(link.id, version);
        Event(project, link.name, true, "Pinned", "alice", "", version);
    }

    void Delete(const Project& project, const FileLink& link) {
        m_files.SetDeleted(link.id, true);
        Tick();
        Event(project, link.name, true, "Deleted", "alice", "", 0);
    }

    void CheckOut(const Project& project, const FileLink& link, const std::string& user) {
        m_checkouts.Put(Checkout{0, link.itemId, user, project.id, m_files.Latest(link.itemId),
                                 Tick(), "working on it"});
    }

private:
    Version NewVersion(const std::string& content, const std::string& user,
                       const std::string& comment, const std::string& action) {
        Version version;
        version.content = content;
        version.date = Tick();
        version.modTime = version.date;
        version.user = user;
        version.comment = comment;
        version.action = action;
        return version;
    }

    void Event(const Project& project, const std::string& name, bool isFile,
               const std::string& action, const std::string& user, const std::string& comment,
               int version) {
        m_history.Record(HistoryEvent{project.id, name, isFile, action, user, m_start, comment,
                                      version, "", ""});
    }

    int64_t m_databaseId;
    int64_t m_start;
    ProjectStore m_projects;
    FileStore m_files;
    CheckoutStore m_checkouts;
    HistoryStore m_history;
};

std::string PngBytes() {
    static const unsigned char kBytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,
                                           0x0d, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1,
                                           8, 6, 0, 0, 0, 0x1f, 0x15, 0xc4, 0x89, '\r', '\n'};
    return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

}  // namespace

void SeedDemoDatabase(Store& store, const std::string& password, const std::string& deployRoot) {
    std::lock_guard<std::mutex> lock(store.Lock());
    SqlDb& db = store.Db();
    SqlTransaction transaction(db);
    AccountStore accounts(db);
    if (!accounts.Databases().empty())
        throw std::runtime_error("the database file already holds data; --init-demo needs a new one");

    int64_t main = accounts.AddDatabase("Main", "main", true);
    int64_t test = accounts.AddDatabase("Test", "sandbox", false);
    int64_t alice = accounts.AddUser("alice", password, true);
    int64_t bob = accounts.AddUser("bob", password, true);
    int64_t carol = accounts.AddUser("carol", password, false);
    accounts.AllowDatabase(alice, main);
    accounts.AllowDatabase(alice, test);
    accounts.AllowDatabase(bob, main);
    accounts.AllowDatabase(carol, main);

    DemoBuilder demo(db, main);
    Project website = demo.MakeProject("$/Website");
    Project images = demo.MakeProject("$/Website/images");
    Project src = demo.MakeProject("$/Library/src");
    Project docs = demo.MakeProject("$/Docs");

    FileLink index = demo.AddFile(website, "index.html",
                                  "<html>\r\n<body>Welcome</body>\r\n</html>\r\n", "alice",
                                  "first page");
    demo.CheckIn(website, index, "<html>\r\n<body>Welcome home</body>\r\n</html>\r\n", "bob",
                 "friendlier greeting");
    demo.AddFile(website, "style.css", "body { margin: 0; }\r\n", "alice", "");
    demo.AddFile(images, "logo.png", PngBytes(), "alice", "the logo");
    demo.LabelProject(website, "Release 1.0", "first public page");
    demo.CheckIn(website, index,
                 "<html>\r\n<body>Welcome home</body>\r\n<footer>2.0</footer>\r\n</html>\r\n",
                 "alice", "footer");

    FileLink util = demo.AddFile(src, "util.c",
                                 "int add(int a, int b)\r\n{\r\n    return a + b;\r\n}\r\n",
                                 "bob", "helpers");
    demo.CheckIn(src, util,
                 "/* helpers */\r\nint add(int a, int b)\r\n{\r\n    return a + b;\r\n}\r\n",
                 "bob", "comment");
    demo.CheckOut(src, util, "bob");
    demo.AddFile(docs, "guide.txt", "How to start\r\n\r\nRun the server.\r\n", "alice", "");
    Project library = demo.MakeProject("$/Library");
    FileLink license = demo.AddFile(library, "license.txt", "Free to use.\r\n", "alice", "");
    FileLink changes = demo.AddFile(library, "changes.txt", "1.0 first release\r\n", "alice", "");
    demo.CheckIn(library, changes, "1.1 fixes\r\n1.0 first release\r\n", "alice", "1.1");
    demo.Pin(library, changes, 1);
    demo.Share(license, docs);
    FileLink old = demo.AddFile(docs, "old.txt", "outdated\r\n", "bob", "");
    demo.Delete(docs, old);
    ProjectStore(db).SetDeployFolder(website.id, deployRoot + "/Website");

    accounts.AddBugAccount(main, "alice", password);
    accounts.AddBugAccount(main, "bob", password);
    BugStore bugs(db);
    auto bug = [&](const std::string& description, const std::string& assignee,
                   const std::string& priority) {
        Bug item;
        item.fields = {description, "Seen on the start page", "Web",  "Bug",   "1.0",
                       "Website",   priority,                 "(None)", "Linux", assignee,
                       "carol",     "11/20/2026 09:00",       "11/21/2026 10:30", "2h"};
        bugs.Add(main, item);
    };
    bug("Greeting is cut off", "alice", "High");
    bug("Logo too small", "alice", "Low");
    bug("Helpers lack tests", "bob", "Medium");

    DemoBuilder sandbox(db, test);
    Project scratch = sandbox.MakeProject("$/Scratch");
    sandbox.AddFile(scratch, "notes.txt", "scratch notes\r\n", "alice", "");

    transaction.Commit();
}

}  // namespace tvnserver
