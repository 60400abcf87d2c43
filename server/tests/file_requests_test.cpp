// File requests end to end: listings in each client's layout, gets, adds, check-out and
// check-in, history, compression and line ends.
#include <zlib.h>

#include "server_e2e.h"

namespace tvnserver {
namespace {

const std::string kIndexLatest =
    "<html>\r\n<body>Welcome home</body>\r\n<footer>2.0</footer>\r\n</html>\r\n";

std::string Crc(const std::string& bytes) {
    return std::to_string(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()),
                                static_cast<uInt>(bytes.size())));
}

class FileRequests : public ServerE2E {};

TEST_F(FileRequests, FileListLayoutFollowsTheRequestHeaders) {
    auto client = LoggedIn();
    auto date = HeaderOf(
        *client->Call(wire::GetFileInfo, {{"Project", "$/Library/src"}, {"File", "util.c"}}),
        "Date");
    struct Case {
        const char* who;
        Headers headers;
        std::vector<std::string> lines;
        bool pinStatus;
    } cases[] = {
        {"graphical client",
         {{"Send-Checkout-Project", ""}, {"Support-Pin-Status", ""}},
         {"util.c", "2", date, "bob", "$/Library/src"},
         false},
        {"graphical client with pins",
         {{"Send-Checkout-Project", ""}, {"Support-Pin-Status", ""}, {"Send-Pin-Status", ""}},
         {"util.c", "2", "-1", date, "bob", "$/Library/src"},
         true},
        // Fixed five-line records: the third line is never read by that client.
        {"console client", {}, {"util.c", "2", "-1", date, "bob"}, true},
    };
    for (const Case& c : cases) {
        Headers headers{{"Project", "$/Library/src"}, {"Client-Cookie", "Fetch Files"}};
        headers.insert(headers.end(), c.headers.begin(), c.headers.end());
        auto reply = client->Call(wire::GetFileList, headers);
        ASSERT_TRUE(reply) << c.who;
        EXPECT_EQ(reply->code, wire::FileList) << c.who;
        EXPECT_EQ(BodyLines(*reply), c.lines) << c.who;
        EXPECT_EQ(reply->GetHeader("Pin-Status") != nullptr, c.pinStatus) << c.who;
        EXPECT_EQ(HeaderOf(*reply, "Client-Cookie"), "Fetch Files") << c.who;
        EXPECT_EQ(reply->GetHeader("Send-Checksum"), nullptr) << c.who;
    }
}

TEST_F(FileRequests, FileListChecksumAndShareLinesMatchTheDeliveredBytes) {
    auto client = LoggedIn();
    for (bool unix : {false, true}) {
        Headers marker;
        if (unix) marker.emplace_back("Unix-EOL-Marker", "yes");
        Headers list{{"Project", "$/Website"}, {"Send-Checkout-Project", ""},
                     {"Send-Checksum", ""}, {"Send Share Info", ""}};
        list.insert(list.end(), marker.begin(), marker.end());
        auto reply = client->Call(wire::GetFileList, list);
        ASSERT_EQ(reply->code, wire::FileList);
        EXPECT_NE(reply->GetHeader("Send-Checksum"), nullptr);
        std::vector<std::string> lines = BodyLines(*reply);
        ASSERT_EQ(lines.size(), 14u);  // two files of seven lines
        EXPECT_EQ(lines[0], "index.html");
        Headers get{{"Project", "$/Website"}, {"File", "index.html"}};
        get.insert(get.end(), marker.begin(), marker.end());
        auto file = client->Call(wire::GetFile, get);
        EXPECT_EQ(lines[5], Crc(BodyOf(*file))) << unix;
        EXPECT_EQ(lines[6], "1");
    }
}

TEST_F(FileRequests, GetFileSelectsVersionsAndEchoesRouting) {
    auto client = LoggedIn();
    auto latest = client->Call(wire::GetFile, {{"Project", "$//Website/"},
                                               {"File", "INDEX.HTML"},
                                               {"Send-Checkout-Project", ""},
                                               {"Client-Cookie", "编辑文件"},
                                               {"Modified File", "不覆盖, 稍后合并"}});
    ASSERT_EQ(latest->code, wire::File);
    EXPECT_EQ(HeaderOf(*latest, "Project"), "$/Website");
    EXPECT_EQ(HeaderOf(*latest, "File"), "index.html");
    EXPECT_EQ(HeaderOf(*latest, "Version"), "3");
    EXPECT_EQ(HeaderOf(*latest, "Date").size(), 16u);
    EXPECT_EQ(HeaderOf(*latest, "Client-Cookie"), "编辑文件");
    EXPECT_EQ(HeaderOf(*latest, "Modified File"), "不覆盖, 稍后合并");
    EXPECT_EQ(latest->GetHeader("Mod Time"), nullptr);
    EXPECT_EQ(latest->GetHeader("Locked-By"), nullptr);
    EXPECT_EQ(BodyOf(*latest), kIndexLatest);

    // Two "Version" headers: the later one counts.
    auto first = client->Call(wire::GetFile, {{"Project", "$/Website"},
                                              {"File", "index.html"},
                                              {"Version", "3"},
                                              {"Mod Time", "yes"},
                                              {"Version", "1"}});
    ASSERT_EQ(first->code, wire::File);
    EXPECT_EQ(HeaderOf(*first, "Version"), "1");
    EXPECT_EQ(HeaderOf(*first, "Mod Time").size(), 16u);
    EXPECT_EQ(BodyOf(*first), "<html>\r\n<body>Welcome</body>\r\n</html>\r\n");

    auto locked = client->Call(wire::GetFile, {{"Project", "$/Library/src"}, {"File", "util.c"}});
    EXPECT_EQ(HeaderOf(*locked, "Locked-By"), "bob");
    EXPECT_EQ(HeaderOf(*locked, "Locked-Project"), "$/Library/src");

    struct Case {
        Headers headers;
        int code;
    } errors[] = {
        {{{"Project", "$/Website"}, {"File", "index.html"}, {"Version", "9"}},
         wire::InvalidVersion},
        {{{"Project", "$/Website"}, {"File", "index.html"}, {"Version", "x"}},
         wire::InvalidVersion},
        {{{"Project", "$/Website"}, {"File", "index.html"}, {"Label", "nope"}}, wire::InvalidLabel},
        {{{"Project", "$/Website"}, {"File", "missing.txt"}}, wire::NoSuchFileOrProject},
        {{{"Project", "$/Nowhere"}, {"File", "index.html"}}, wire::NoSuchFileOrProject},
        {{{"File", "index.html"}}, wire::MissingHeader},
    };
    for (const Case& c : errors) {
        auto reply = client->Call(wire::GetFile, c.headers);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, c.code) << c.headers.back().second;
    }
}

TEST_F(FileRequests, BinaryFileRoundTripsWithAndWithoutCompression) {
    auto client = LoggedIn();
    std::string bytes;
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>((i * 7) % 256);
    for (bool compress : {false, true}) {
        std::string name = compress ? "packed.bin" : "plain.bin";
        Headers add{{"Project", "$/Docs"}, {"File", name}, {"Mod Time", "01/02/2026 03:04"},
                    {"Unix-EOL-Marker", "yes"}};
        if (compress) add.emplace_back("Use-Compression", "yes");
        auto added = client->Call(wire::AddFile, add, bytes, compress);
        ASSERT_EQ(added->code, wire::FileAdded) << name;
        EXPECT_EQ(added->GetHeader("Content-Length"), nullptr);

        Headers get{{"Project", "$/Docs"}, {"File", name}, {"Mod Time", "yes"},
                    {"Unix-EOL-Marker", "yes"}};
        if (compress) get.emplace_back("Use-Compression", "yes");
        auto file = client->Call(wire::GetFile, get);
        ASSERT_EQ(file->code, wire::File) << name;
        EXPECT_EQ(BodyOf(*file), bytes) << name;
        EXPECT_EQ(HeaderOf(*file, "Mod Time"), "01/02/2026 03:04");
        EXPECT_EQ(file->GetHeader("Original-Size") != nullptr, compress) << name;
        if (compress) {
            EXPECT_EQ(HeaderOf(*file, "Original-Size"), std::to_string(bytes.size()));
        }
    }
}

TEST_F(FileRequests, TextLineEndsFollowTheMarkers) {
    auto client = LoggedIn();
    auto added = client->Call(
        wire::AddFile, {{"Project", "$/Docs"}, {"File", "lf.txt"}, {"Unix-EOL-Marker", "yes"}},
        "one\ntwo\n");
    ASSERT_EQ(added->code, wire::FileAdded);
    struct Case {
        const char* marker;
        const char* body;
    } cases[] = {{nullptr, "one\r\ntwo\r\n"},
                 {"Unix-EOL-Marker", "one\ntwo\n"},
                 {"Mac-EOL-Marker", "one\rtwo\r"}};
    for (const Case& c : cases) {
        Headers get{{"Project", "$/Docs"}, {"File", "lf.txt"}};
        if (c.marker) get.emplace_back(c.marker, "yes");
        EXPECT_EQ(BodyOf(*client->Call(wire::GetFile, get)), c.body)
            << (c.marker ? c.marker : "none");
    }
    // Binary content is never touched, whatever the marker says.
    auto logo = client->Call(
        wire::GetFile,
        {{"Project", "$/Website/images"}, {"File", "logo.png"}, {"Unix-EOL-Marker", "yes"}});
    EXPECT_NE(BodyOf(*logo).find("\r\n\x1a\n"), std::string::npos);
}

TEST_F(FileRequests, AddFileRepliesAndRefusesATakenName) {
    auto client = LoggedIn();
    auto added = client->Call(wire::AddFile,
                              {{"Project", "$/Docs"},
                               {"File", "new.txt"},
                               {"Log", "a new file"},
                               {"Keep-Checked-Out", "yes"},
                               {"Client-Cookie", "Checkout Files"}},
                              "text\r\n");
    ASSERT_EQ(added->code, wire::FileAdded);
    EXPECT_EQ(HeaderOf(*added, "Project"), "$/Docs");
    EXPECT_EQ(HeaderOf(*added, "File"), "new.txt");
    EXPECT_EQ(HeaderOf(*added, "Version"), "1");
    EXPECT_EQ(HeaderOf(*added, "Date").size(), 16u);
    EXPECT_EQ(HeaderOf(*added, "Locked-By"), "alice");
    EXPECT_EQ(HeaderOf(*added, "Client-Cookie"), "Checkout Files");
    EXPECT_EQ(client->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "NEW.TXT"}}, "x")->code,
              wire::FileOrProjectAlreadyExists);
    EXPECT_EQ(client->Call(wire::AddFile, {{"Project", "$/None"}, {"File", "a.txt"}}, "x")->code,
              wire::NoSuchFileOrProject);
    // An empty file is a file too.
    auto empty = client->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "empty.txt"}});
    ASSERT_EQ(empty->code, wire::FileAdded);
    auto got = client->Call(wire::GetFile, {{"Project", "$/Docs"}, {"File", "empty.txt"}});
    EXPECT_EQ(HeaderOf(*got, "Content-Length"), "0");
}

TEST_F(FileRequests, CheckOutIsExclusiveAndCheckInRaisesTheVersion) {
    auto alice = LoggedIn("alice");
    auto bob = LoggedIn("bob");
    Headers index{{"Project", "$/Website"}, {"File", "index.html"},
                  {"Send-Checkout-Project", ""}};

    auto locked = alice->Call(wire::CheckOutFile, index);
    ASSERT_EQ(locked->code, wire::FileLocked);
    EXPECT_EQ(HeaderOf(*locked, "Version"), "3");
    EXPECT_EQ(HeaderOf(*locked, "Locked-By"), "alice");
    EXPECT_EQ(HeaderOf(*locked, "Locked-Project"), "$/Website");
    EXPECT_EQ(alice->Call(wire::CheckOutFile, index)->code, wire::FileLocked);  // again: still hers
    EXPECT_EQ(bob->Call(wire::CheckOutFile, index)->code, wire::FileOrProjectAlreadyLocked);
    EXPECT_EQ(bob->Call(wire::UndoCheckOut, index)->code, wire::FileOrProjectNotLocked);
    EXPECT_EQ(bob->Call(wire::CheckInFile, index, "x")->code, wire::FileOrProjectNotLocked);

    // A multi-line comment arrives with its LFs removed and bare CRs kept, which the wire
    // writer refuses to produce: the request is written by hand.
    alice->SendRaw("110\r\nProject:$/Website\r\nFile:index.html\r\nSend-Checkout-Project:\r\n"
                   "Keep-Checked-Out:yes\r\nLog:line one\rline two\r\nContent-Length:5\r\n"
                   "\r\nnew\r\n");
    auto kept = alice->Read();
    ASSERT_EQ(kept->code, wire::CheckinComplete);
    EXPECT_EQ(HeaderOf(*kept, "Version"), "4");
    EXPECT_EQ(HeaderOf(*kept, "Locked-By"), "alice");
    EXPECT_EQ(kept->GetHeader("Content-Length"), nullptr);

    Headers release = index;
    release.emplace_back("Client-Cookie", "Remove Local Copy");
    release.emplace_back("Mod Time", "not a date");
    auto done = alice->Call(wire::CheckInFile, release, "newer\r\n");
    ASSERT_EQ(done->code, wire::CheckinComplete);
    EXPECT_EQ(HeaderOf(*done, "Version"), "5");
    EXPECT_EQ(done->GetHeader("Locked-By"), nullptr);
    EXPECT_EQ(HeaderOf(*done, "Client-Cookie"), "Remove Local Copy");
    EXPECT_EQ(BodyOf(*bob->Call(wire::GetFile, index)), "newer\r\n");

    // Undo: the check-out goes, and with it the lock.
    ASSERT_EQ(bob->Call(wire::CheckOutFile, index)->code, wire::FileLocked);
    auto undone = bob->Call(wire::UndoCheckOut, index);
    ASSERT_EQ(undone->code, wire::FileUnlocked);
    EXPECT_EQ(undone->GetHeader("Locked-By"), nullptr);
    EXPECT_EQ(alice->Call(wire::CheckOutFile, index)->code, wire::FileLocked);

    auto history = bob->Call(wire::GetFileHistory, {{"Project", "$/Website"},
                                                    {"File", "index.html"},
                                                    {"Send-Action", "yes"},
                                                    {"Send Label Comment", "yes"}});
    ASSERT_EQ(history->code, wire::FileHistory);
    EXPECT_EQ(HeaderOf(*history, "File"), "index.html");
    std::vector<std::string> rows = BodyLines(*history);
    ASSERT_EQ(rows.size(), 5u * 7u);
    EXPECT_EQ(rows[0], "5");
    EXPECT_EQ(rows[1], "alice");
    EXPECT_EQ(rows[7], "4");
    EXPECT_EQ(rows[10], "line one\rline two");
    EXPECT_EQ(rows[13], "Checked in");
    EXPECT_EQ(rows.back(), "Added");
}

TEST_F(FileRequests, GetProjectSendsEachFileFromItsOwnProjectThenSuccess) {
    auto client = LoggedIn();
    auto replies = client->Sequence(
        wire::GetProject,
        {{"Project", "$/Website"}, {"Recursive", "yes"}, {"Client-Cookie", "Fetch Files"}});
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(HeaderOf(*replies[0], "File"), "index.html");
    EXPECT_EQ(HeaderOf(*replies[1], "File"), "style.css");
    EXPECT_EQ(HeaderOf(*replies[2], "Project"), "$/Website/images");
    EXPECT_EQ(replies[3]->code, wire::Success);
    for (const auto& reply : replies)
        EXPECT_EQ(HeaderOf(*reply, "Client-Cookie"), "Fetch Files");

    auto flat = client->Sequence(wire::GetProject, {{"Project", "$/Website"}});
    EXPECT_EQ(flat.size(), 3u);

    // By label: the version current when the project was labelled.
    auto labelled =
        client->Sequence(wire::GetProject, {{"Project", "$/Website"}, {"Label", "release 1.0"}});
    ASSERT_EQ(labelled.size(), 3u);
    EXPECT_EQ(HeaderOf(*labelled[0], "Version"), "2");
    EXPECT_EQ(
        client->Sequence(wire::GetProject, {{"Project", "$/Website"}, {"Label", "nope"}})[0]->code,
        wire::InvalidLabel);
}

TEST_F(FileRequests, CheckOutProjectSendsFileAndLockPerFileAndSkipsHeldOnes) {
    auto client = LoggedIn();
    auto replies = client->Sequence(
        wire::CheckOutProject,
        {{"Project", "$/"}, {"Recursive", "yes"}, {"Client-Cookie", "Checkout Files"}});
    // Six links are free (license.txt is shared and reached twice); util.c is held by bob
    // and changes.txt is pinned.
    ASSERT_EQ(replies.size(), 13u);
    for (size_t i = 0; i + 1 < replies.size(); i += 2) {
        EXPECT_EQ(replies[i]->code, wire::File);
        EXPECT_EQ(replies[i + 1]->code, wire::FileLocked);
        EXPECT_EQ(HeaderOf(*replies[i + 1], "Client-Cookie"), "Checkout Files");
        EXPECT_EQ(HeaderOf(*replies[i + 1], "Locked-By"), "alice");
        EXPECT_NE(HeaderOf(*replies[i], "File"), "util.c");
        EXPECT_NE(HeaderOf(*replies[i], "File"), "changes.txt");
    }
    EXPECT_EQ(replies.back()->code, wire::Success);
}

TEST_F(FileRequests, FileInfoHasNoBody) {
    auto client = LoggedIn();
    auto info = client->Call(wire::GetFileInfo, {{"Project", "$/Library/src"}, {"File", "util.c"}});
    ASSERT_EQ(info->code, wire::FileInfo);
    EXPECT_EQ(HeaderOf(*info, "Version"), "2");
    EXPECT_EQ(HeaderOf(*info, "Locked-By"), "bob");
    EXPECT_EQ(info->GetHeader("Content-Length"), nullptr);
}

TEST_F(FileRequests, ReadOnlyUserGets421OnWritesButReads) {
    auto carol = LoggedIn("carol");
    EXPECT_EQ(carol->Call(wire::GetFileList, {{"Project", "$/Website"}})->code, wire::FileList);
    EXPECT_EQ(
        carol->Call(wire::CheckOutFile, {{"Project", "$/Website"}, {"File", "index.html"}})->code,
        wire::PermissionDenied);
    EXPECT_EQ(carol->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "x.txt"}}, "x")->code,
              wire::PermissionDenied);
}

TEST_F(FileRequests, TwoConnectionsWorkAtOnceAndPipelinedRepliesStayInOrder) {
    auto alice = LoggedIn("alice");
    auto bob = LoggedIn("bob");
    // Alice pipelines a whole walk without waiting; bob works in between.
    for (int i = 0; i < 20; ++i)
        alice->Send(wire::GetFileList, {{"Project", i % 2 ? "$/Website" : "$/Docs"}});
    ASSERT_EQ(bob->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "bob.txt"}}, "b")->code,
              wire::FileAdded);
    for (int i = 0; i < 20; ++i) {
        auto reply = alice->Read();
        ASSERT_TRUE(reply);
        EXPECT_EQ(HeaderOf(*reply, "Response-To"), std::to_string(i + 1));
        EXPECT_EQ(HeaderOf(*reply, "Project"), i % 2 ? "$/Website" : "$/Docs");
    }
    auto list = alice->Call(wire::GetFileList, {{"Project", "$/Docs"}});
    EXPECT_NE(BodyOf(*list).find("bob.txt"), std::string::npos);
}

}  // namespace
}  // namespace tvnserver
