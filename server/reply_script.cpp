#include "reply_script.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tvnserver {

namespace {

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return !in.bad();
}

std::vector<std::string> Words(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Walks the script line by line; body bytes are taken by count, not by lines.
class ScriptParser {
public:
    ScriptParser(const std::string& text, const std::string& folder, std::string& error)
        : m_text(text), m_folder(folder), m_error(error) {}

    std::optional<std::vector<ScriptedAnswer>> Parse() {
        std::vector<ScriptedAnswer> answers;
        while (m_pos < m_text.size()) {
            const size_t lineStart = m_pos;
            std::vector<std::string> words = Words(NextLine());
            if (words.empty() || words[0][0] == '#') continue;
            if (words[0] == "ANSWER") {
                if (!answers.empty() && answers.back().always)
                    return Fail("an \"always\" answer must be the last one");
                ScriptedAnswer answer;
                if (!ParseAnswerLine(words, answer)) return std::nullopt;
                answers.push_back(std::move(answer));
            } else if (words[0] == "REPLY") {
                if (answers.empty()) return Fail("REPLY before the first ANSWER");
                ScriptedReply reply;
                if (!ParseReply(words, reply)) return std::nullopt;
                answers.back().replies.push_back(std::move(reply));
            } else {
                return Fail("unexpected line at byte " + std::to_string(lineStart));
            }
        }
        if (answers.empty()) return Fail("no ANSWER");
        for (const ScriptedAnswer& answer : answers)
            if (answer.replies.empty()) return Fail("an ANSWER without REPLY");
        return answers;
    }

private:
    std::string NextLine() {
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos) end = m_text.size();
        std::string line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        return line;
    }

    std::nullopt_t Fail(std::string why) {
        m_error = std::move(why);
        return std::nullopt;
    }

    bool ParseAnswerLine(const std::vector<std::string>& words, ScriptedAnswer& answer) {
        if (words.size() < 2 || words.size() > 3 || (words[1] != "once" && words[1] != "always") ||
            (words.size() == 3 && words[2] != "close")) {
            Fail("expected ANSWER once|always [close]");
            return false;
        }
        answer.always = words[1] == "always";
        answer.close = words.size() == 3;
        return true;
    }

    bool ParseReply(const std::vector<std::string>& words, ScriptedReply& reply) {
        if (words.size() < 2 || words.size() > 3) {
            Fail("expected REPLY CODE [N|@FILE]");
            return false;
        }
        reply.codeText = words[1];
        size_t inlineSize = 0;
        bool inlineBody = false;
        if (words.size() == 3) {
            const std::string& body = words[2];
            if (body[0] == '@') {
                std::filesystem::path file = body.substr(1);
                if (file.is_relative()) file = std::filesystem::path(m_folder) / file;
                std::string bytes;
                if (!ReadWhole(file.string(), bytes)) {
                    Fail("cannot read " + file.string());
                    return false;
                }
                reply.body = std::move(bytes);
            } else {
                char* end = nullptr;
                errno = 0;
                unsigned long long size = std::strtoull(body.c_str(), &end, 10);
                if (errno != 0 || *end != '\0' || body[0] == '-') {
                    Fail("bad body size " + body);
                    return false;
                }
                inlineSize = static_cast<size_t>(size);
                inlineBody = true;
            }
        }
        while (true) {
            if (m_pos >= m_text.size()) {
                Fail("reply " + reply.codeText + " has no empty line after its headers");
                return false;
            }
            std::string line = NextLine();
            if (line.empty() || line == "\r") break;
            reply.headerLines.push_back(std::move(line));
        }
        if (inlineBody) {
            if (m_text.size() - std::min(m_pos, m_text.size()) < inlineSize) {
                Fail("reply " + reply.codeText + " has fewer body bytes than it says");
                return false;
            }
            reply.body = m_text.substr(m_pos, inlineSize);
            m_pos += inlineSize;
            if (m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
        }
        return true;
    }

    const std::string& m_text;
    const std::string& m_folder;
    std::string& m_error;
    size_t m_pos = 0;
};

}  // namespace

std::optional<std::vector<ScriptedAnswer>> ParseReplyScript(const std::string& text,
                                                            const std::string& folder,
                                                            std::string& error) {
    return ScriptParser(text, folder, error).Parse();
}

std::optional<std::vector<ScriptedAnswer>> ReadReplyScript(const std::string& path,
                                                           std::string& error) {
    std::string text;
    if (!ReadWhole(path, text)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return ParseReplyScript(text, std::filesystem::path(path).parent_path().string(), error);
}

std::string ScriptedBytes(const ScriptedReply& reply,
                          const std::vector<std::pair<std::string, std::string>>& defaults) {
    auto named = [&](const std::string& name) {
        for (const std::string& line : reply.headerLines)
            if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 &&
                line[name.size()] == ':')
                return true;
        return false;
    };
    std::string bytes = reply.codeText + "\r\n";
    for (const auto& [name, value] : defaults)
        if (!named(name)) bytes += name + ":" + value + "\r\n";
    for (const std::string& line : reply.headerLines) bytes += line + "\r\n";
    if (reply.body && !named("Content-Length"))
        bytes += "Content-Length:" + std::to_string(reply.body->size()) + "\r\n";
    bytes += "\r\n";
    if (reply.body) bytes += *reply.body;
    return bytes;
}

}  // namespace tvnserver
