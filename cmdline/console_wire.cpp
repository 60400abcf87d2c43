#include "console_wire.h"

#include "console_print.h"
#include "console_socket.h"
#include "console_time.h"
#include "local_files.h"
#include "platform/file_attributes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

#include "wire_codes.h"

namespace {

// Pieces of a body on their way to or from a file: large enough that a file costs few system
// calls, small enough that no file is ever held whole unless it is compressed.
constexpr std::size_t file_block = receive_buffer::read_size;

int deflate_body(const std::string& plain, std::string& packed)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    packed.resize(size);
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                 reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size())) !=
        Z_OK)
        return -1;
    packed.resize(size);
    return 0;
}

// Adds the trailing headers of every message and gives its head, to which the body may be
// appended so that both go in one send.
std::string head_of(console_connection& connection, console_message& message,
                    const command_options& options, std::size_t body_length)
{
    if (options.eol == eol_unix)
        message.add_header("Unix-EOL-Marker", "yes");
    else if (options.eol == eol_mac)
        message.add_header("Mac-EOL-Marker", "yes");
    message.add_header("Message-ID", connection.next_message_id++);
    message.add_header("Content-Length", static_cast<long long>(body_length));
    std::string head = std::to_string(message.code) + "\r\n";
    head.append(message.headers.view()).append("\r\n");
    return head;
}

long send_head(console_connection& connection, console_message& message,
               const command_options& options, std::size_t body_length)
{
    const std::string head = head_of(connection, message, options, body_length);
    return socket_send(connection.socket, head.data(), head.size());
}

bool has_header(const console_message& message, const char* name)
{
    return find_header(message.headers.view(), name).has_value();
}

// Inflated bodies must say how big they are, within what can be held.
int inflate_size(const console_message& message, long long& size)
{
    if (!has_header(message, "Original-Size") ||
        header_size(message.headers.view(), "Original-Size", max_memory_body, size) != 0) {
        console_print("Invalid Original-Size of a compressed message body.\n");
        return -1;
    }
    return 0;
}

int inflate_body(const std::string& packed, long long size, std::string& plain)
{
    plain.assign(static_cast<std::size_t>(size), '\0');
    uLongf length = static_cast<uLongf>(size);
    if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                   reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK) {
        console_print("Could not inflate message body.\n");
        return -1;
    }
    plain.resize(length);
    return 0;
}

int body_length(const console_message& message, long long limit, long long& length)
{
    if (header_size(message.headers.view(), "Content-Length", limit, length) != 0) {
        console_print("Invalid Content-Length of a message from server.\n");
        return -1;
    }
    return 0;
}

int read_exactly(console_connection& connection, std::string& bytes, long long length,
                 const char* failure)
{
    bytes.assign(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n =
            connection.inbox.read(connection.socket, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            console_print("%s", failure);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

void set_reply_time(const console_message& message, const std::string& path,
                    const command_options& options)
{
    if (options.time_mode != 1 && options.time_mode != 2)
        return;
    std::optional<std::string> date = find_header(message.headers.view(), "Mod Time");
    if (!date)
        date = find_header(message.headers.view(), "Date");
    if (!date)
        return;
    const int64_t time = parse_reply_date(*date);
    if (time >= 0)
        platform::SetLastWriteTime(path, time);
}

int drop_bytes(console_connection& connection, long long length)
{
    std::vector<char> block(file_block);
    while (length > 0) {
        const long n = connection.inbox.read(connection.socket, block.data(),
                                             length < static_cast<long long>(file_block)
                                                 ? static_cast<std::size_t>(length)
                                                 : file_block);
        if (n < 0) {
            console_print("Net error during attempt to read message body.");
            return -1;
        }
        length -= n;
    }
    return 0;
}

}  // namespace

std::string last_path_part(const std::string& file)
{
    const std::size_t cut = file.find_last_of("/\\");
    return cut == std::string::npos ? file : file.substr(cut + 1);
}

void build_request(int code, const command_options& options, console_message& request)
{
    request.clear();
    request.code = code;
    if (options.project)
        request.add_header("Project", *options.project);
    if (options.file)
        request.add_header("File", last_path_part(*options.file));
    if (options.revision)
        request.add_header("Version", *options.revision);
    if (options.log)
        request.add_header("Log", *options.log);
    if (options.label)
        request.add_header("Label", *options.label);
    if (options.recursive)
        request.add_header("Recursive", "Yes");
    if (options.permanent)
        request.add_header("Permanent", "Yes");
    if (options.newname)
        request.add_header("Name", *options.newname);
    if (options.compression) {
        request.add_header("Use-Compression", "YES");
        request.compress = true;
    }
    if (options.shareto)
        request.add_header("Share-Project", *options.shareto);
    if (options.branch)
        request.add_header("Branch After Share", "YES");
    if (options.time_mode == 2)
        request.add_header("Mod Time", "1");
}

long send_message(console_connection& connection, console_message& message,
                  const command_options& options)
{
    std::string packed;
    const std::string* body = &message.body;
    if (!message.body.empty() && message.compress) {
        message.add_header("Original-Size", static_cast<long long>(message.body.size()));
        if (deflate_body(message.body, packed) != 0)
            return -1;
        body = &packed;
    }
    // One send for the whole message: a head sent apart from its body would wait for the
    // server's acknowledgement of the head before the body leaves.
    std::string bytes = head_of(connection, message, options, body->size());
    bytes.append(*body);
    return socket_send(connection.socket, bytes.data(), bytes.size());
}

long send_file(console_session& session, console_message& message, const std::string& file,
               const command_options& options)
{
    if (options.workdir && !platform::IsFolder(*options.workdir)) {
        console_print("Could not change to working directory %s.  Error Num=%d\n",
                      options.workdir->c_str(), ENOENT);
        return -1;
    }
    const std::string path = options.workdir && !file.empty() && file.front() != '/'
                                 ? *options.workdir + '/' + file
                                 : local_path(session, file);
    std::ifstream in(path, std::ios::binary);
    if (!in || !platform::IsRegularFile(path)) {
        console_print("Could not open file %s.  Error Num=%d\n", path.c_str(),
                      errno ? errno : EISDIR);
        return -1;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        console_print("Could not get file size for file %s.  Error Num=%d\n", path.c_str(), errno);
        return -1;
    }
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    if (message.compress) {
        if (info.st_size > max_memory_body) {
            console_print("Error reading file %s\n", path.c_str());
            return -1;
        }
        message.body.assign(size, '\0');
        if (!in.read(message.body.data(), static_cast<std::streamsize>(size))) {
            console_print("Error reading file %s\n", path.c_str());
            return -1;
        }
        return send_message(session.connection, message, options);
    }
    long result = send_head(session.connection, message, options, size);
    std::vector<char> block(file_block);
    std::size_t left = size;
    while (result >= 0 && left > 0) {
        const std::size_t want = left < file_block ? left : file_block;
        if (!in.read(block.data(), static_cast<std::streamsize>(want))) {
            // The head promised the size; a file that shrank cannot keep that promise.
            console_print("Error reading file %s\n", path.c_str());
            return -1;
        }
        result = socket_send(session.connection.socket, block.data(), want);
        left -= want;
    }
    return result;
}

int receive_head(console_connection& connection, console_message& message)
{
    message.clear();
    std::string head;
    std::size_t line_start = 0;
    std::size_t lines = 0;
    while (!head.ends_with("\r\n\r\n")) {
        char c = 0;
        if (!connection.inbox.read_byte(connection.socket, c)) {
            console_print("Net error during attempt to read headers. (RH1)");
            return -1;
        }
        head += c;
        if (c == '\n') {
            line_start = head.size();
            ++lines;
        }
        if (head.size() - line_start > max_head_line || lines > max_head_lines) {
            console_print("Message head from server exceeds its limits. (RH2)\n");
            return -1;
        }
    }
    const std::size_t first_end = head.find("\r\n");
    message.first_line.set(std::string_view(head).substr(0, first_end));
    message.code = std::atoi(message.first_line.data());
    message.headers.set(std::string_view(head).substr(first_end + 2));
    return 0;
}

int receive_body(console_connection& connection, console_message& message)
{
    long long length = 0;
    if (body_length(message, max_memory_body, length) != 0)
        return -1;
    if (length == 0)
        return 0;
    if (read_exactly(connection, message.body, length,
                     "Net error during attempt to read message body.") != 0)
        return -1;
    if (!has_header(message, "Use-Compression"))
        return 0;
    long long size = 0;
    std::string plain;
    if (inflate_size(message, size) != 0 || inflate_body(message.body, size, plain) != 0)
        return -1;
    message.body = std::move(plain);
    return 0;
}

int drop_body(console_connection& connection, const console_message& message)
{
    long long length = 0;
    if (body_length(message, LLONG_MAX, length) != 0)
        return -1;
    return drop_bytes(connection, length);
}

namespace {

// Reads the body into the opened writer; 0, or one of the body_* results.
int receive_into(console_connection& connection, const console_message& message,
                 platform::AtomicFileWriter& writer, const std::string& path)
{
    const bool compressed = has_header(message, "Use-Compression");
    long long length = 0;
    if (body_length(message, compressed ? max_memory_body : LLONG_MAX, length) != 0)
        return body_lost_connection;
    // What is left of the body is read and dropped, so that the next message can still be read.
    auto not_written = [&]() {
        return drop_body(connection, message) == 0 ? body_not_written : body_lost_connection;
    };
    if (!writer.Open(path)) {
        console_print("Could not open file %s.  Error Num=%d\n", path.c_str(), errno);
        return not_written();
    }
    if (compressed) {
        std::string packed, plain;
        long long size = 0;
        if (inflate_size(message, size) != 0)
            return not_written();
        if (read_exactly(connection, packed, length,
                         "Net error during attempt to read message body. (SBTF3)") != 0)
            return body_lost_connection;
        if (inflate_body(packed, size, plain) != 0)
            return body_not_written;
        if (!writer.Write(plain)) {
            console_print("Could not close file %s.  Error Num=%d\n", path.c_str(), errno);
            return body_not_written;
        }
        return 0;
    }
    std::vector<char> block(file_block);
    while (length > 0) {
        const std::size_t want = length < static_cast<long long>(file_block)
                                     ? static_cast<std::size_t>(length)
                                     : file_block;
        const long n = connection.inbox.read(connection.socket, block.data(), want);
        if (n < 0) {
            console_print("Net error during attempt to read message body.");
            return body_lost_connection;
        }
        length -= n;
        if (!writer.Write(std::string_view(block.data(), static_cast<std::size_t>(n)))) {
            console_print("Could not close file %s.  Error Num=%d\n", path.c_str(), errno);
            return drop_bytes(connection, length) == 0 ? body_not_written : body_lost_connection;
        }
    }
    return 0;
}

// A replaced file keeps the old one's permissions; a received file is writable whatever the old
// copy was, as an overwrite of a read-only copy always made it.
void set_received_attributes(const console_message& message, const std::string& written_at,
                             const command_options& options)
{
    make_writable(written_at);
    set_reply_time(message, written_at, options);
}

}  // namespace

int receive_body_to_path(console_connection& connection, const console_message& message,
                         const std::string& path, const command_options& options,
                         platform::DurableBatch& files)
{
    platform::AtomicFileWriter writer;
    if (const int received = receive_into(connection, message, writer, path); received != 0)
        return received;
    if (!files.CommitFile(writer)) {
        console_print("Could not close file %s.  Error Num=%d\n", path.c_str(), errno);
        return body_not_written;
    }
    set_received_attributes(message, path, options);
    return 0;
}

int receive_body_staged(console_connection& connection, const console_message& message,
                        const std::string& path, const command_options& options,
                        platform::DurableBatch& files, std::string& written_at)
{
    auto writer = std::make_unique<platform::AtomicFileWriter>();
    if (const int received = receive_into(connection, message, *writer, path); received != 0)
        return received;
    if (!writer->Close()) {
        console_print("Could not close file %s.  Error Num=%d\n", path.c_str(), errno);
        return body_not_written;
    }
    written_at = writer->Temporary();
    set_received_attributes(message, written_at, options);
    files.Stage(std::move(writer));
    return 0;
}

namespace {

enum class request_body { none, local_file };
enum class file_reply { in_memory, into_local_file };

struct reply_file {
    file_reply kind = file_reply::in_memory;
    file_placing placing = file_placing::at_once;
    std::string* written_at = nullptr;
};

int exchange_as(console_session& session, int code, const command_options& options,
                request_body body, const reply_file& file, console_message& reply)
{
    console_message request;
    build_request(code, options, request);
    if (options.verbose && options.command == wire::GetFile)
        console_print("Requesting file: %s\r\n", options.file.value_or("").c_str());
    const int id = session.connection.next_message_id;
    const long sent = body == request_body::local_file
                          ? send_file(session, request, options.file.value_or(""), options)
                          : send_message(session.connection, request, options);
    if (sent < 0)
        return static_cast<int>(sent);
    for (;;) {
        if (receive_head(session.connection, reply) != 0)
            return -1;
        const long long answered = header_int(reply.headers.view(), "Response-To");
        const bool ours = answered == id || !find_header(reply.headers.view(), "Response-To");
        int result = 0;
        // Only the File reply to this very request may replace a working file.
        if (file.kind == file_reply::into_local_file && ours && reply.code == wire::File) {
            if (options.workdir && enter_folder(session, *options.workdir) != 0) {
                drop_body(session.connection, reply);
                return -1;
            }
            const std::string path = local_path(session, options.file.value_or(""));
            *file.written_at = path;
            result = file.placing == file_placing::staged
                         ? receive_body_staged(session.connection, reply, path, options,
                                               session.received_files, *file.written_at)
                         : receive_body_to_path(session.connection, reply, path, options,
                                                session.received_files);
        } else if (ours) {
            result = receive_body(session.connection, reply);
        } else {
            result = drop_body(session.connection, reply);
        }
        if (result < 0)
            return result;
        if (ours)
            return 0;
    }
}

}  // namespace

int exchange(console_session& session, int code, const command_options& options,
             console_message& reply)
{
    return exchange_as(session, code, options, request_body::none, {}, reply);
}

int exchange_upload(console_session& session, int code, const command_options& options,
                    console_message& reply)
{
    return exchange_as(session, code, options, request_body::local_file, {}, reply);
}

int exchange_into_file(console_session& session, int code, const command_options& options,
                       file_placing placing, console_message& reply, std::string& written_at)
{
    return exchange_as(session, code, options, request_body::none,
                       {file_reply::into_local_file, placing, &written_at}, reply);
}
