// Build-time compiler of the text tables and embedded product files into C++.
//
//   vesmar_textgen --out Texts.cpp
//                  --table Name table.tsv Name.h   (repeatable)
//                  --embed resource-name file      (repeatable)
//   vesmar_textgen --write-header Name table.tsv Name.h
//
// A table file holds one key a line: key, TAB, English, TAB, Portuguese.
// Lines starting with '#' and empty lines are skipped. In a text, "\n" is a
// line break, "\t" a TAB and "\\" a backslash; "@WEB_URL@" is the product's
// web address (VESMAR_WEB_URL). The build fails, naming the line, when a key
// repeats, a text is missing, the two languages differ in their placeholders
// ({0}, {1:F1}, {power}, %1) or in leading/trailing blanks, or the table and
// its header disagree on the keys.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string key;
    std::string english;
    std::string portuguese;
};

struct Table {
    std::string name;
    std::string path;
    std::string header;
    std::vector<Entry> entries;
};

int errors = 0;

void Fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": error: " << what << "\n";
    ++errors;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(path, "cannot be read");
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool Unescape(const std::string& raw, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out.push_back(raw[i]);
            continue;
        }
        if (i + 1 >= raw.size())
            return false;
        const char e = raw[++i];
        if (e == 'n')
            out.push_back('\n');
        else if (e == 't')
            out.push_back('\t');
        else if (e == '\\')
            out.push_back('\\');
        else
            return false;
    }
    return true;
}

// The placeholders of a text, sorted: composite items with their format,
// named items and %n markers. Doubled braces are literal braces.
bool Placeholders(const std::string& text, std::vector<std::string>& found) {
    found.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            if (i + 1 < text.size() && text[i + 1] == '{') {
                ++i;
                continue;
            }
            const std::size_t close = text.find('}', i);
            if (close == std::string::npos)
                return false;
            found.push_back(text.substr(i, close - i + 1));
            i = close;
        } else if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return false;
        } else if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            found.push_back(text.substr(i, 2));
            ++i;
        }
    }
    std::sort(found.begin(), found.end());
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

std::string Edges(const std::string& text) {
    std::string e;
    for (std::size_t i = 0; i < text.size() && IsBlank(text[i]); ++i)
        e.push_back(text[i]);
    e.push_back('|');
    for (std::size_t i = text.size(); i > 0 && IsBlank(text[i - 1]); --i)
        e.push_back(text[i - 1]);
    return e;
}

bool IsIdentifier(const std::string& key) {
    if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_'))
        return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void ReadTable(Table& table) {
    const std::vector<std::string> lines = SplitLines(ReadFile(table.path));
    std::set<std::string> keys;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = table.path + ":" + std::to_string(n + 1);
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() != 3) {
            Fail(where, "expected key, English and Portuguese separated by two TABs");
            continue;
        }
        Entry e;
        e.key = fields[0];
        if (!IsIdentifier(e.key))
            Fail(where, "key '" + e.key + "' is not an identifier");
        if (!keys.insert(e.key).second)
            Fail(where, "key '" + e.key + "' repeats");
        if (!Unescape(fields[1], e.english) || !Unescape(fields[2], e.portuguese))
            Fail(where, "unknown escape (only \\n, \\t and \\\\ are allowed)");
        if (e.english.empty() || e.portuguese.empty())
            Fail(where, "key '" + e.key + "' lacks a text in one language");
        std::vector<std::string> en;
        std::vector<std::string> pt;
        if (!Placeholders(e.english, en) || !Placeholders(e.portuguese, pt))
            Fail(where, "key '" + e.key + "' has an unbalanced brace");
        else if (en != pt)
            Fail(where, "key '" + e.key + "' has different placeholders in English and Portuguese");
        if (Edges(e.english) != Edges(e.portuguese))
            Fail(where, "key '" + e.key + "' differs in leading or trailing blanks between the languages");
        table.entries.push_back(std::move(e));
    }
}

std::set<std::string> HeaderKeys(const std::string& path) {
    const std::string text = ReadFile(path);
    std::set<std::string> keys;
    const std::string marker = "std::u16string get_";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        std::size_t end = at + marker.size();
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        keys.insert(text.substr(at + marker.size(), end - at - marker.size()));
    }
    return keys;
}

void CheckHeader(const Table& table) {
    const std::set<std::string> declared = HeaderKeys(table.header);
    std::set<std::string> listed;
    for (const Entry& e : table.entries)
        listed.insert(e.key);
    for (const std::string& k : listed)
        if (!declared.count(k))
            Fail(table.header, "no getter for key '" + k + "' of " + table.path);
    for (const std::string& k : declared)
        if (!listed.count(k))
            Fail(table.header, "getter get_" + k + " has no key in " + table.path);
}

// A UTF-8 text as the body of a u"" literal; @WEB_URL@ splices in the macro.
std::string Literal16(const std::string& text) {
    std::string out = "u\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.compare(i, 9, "@WEB_URL@") == 0) {
            out += "\" VESMAR_WEB_URL u\"";
            i += 8;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Bytes as plain "" literals, octal escapes for everything outside ASCII.
std::string LiteralBytes(const std::string& bytes) {
    std::string out = "\"";
    std::size_t column = 0;
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        if (++column >= 200 || c == '\n') {
            out += "\"\n    \"";
            column = 0;
        }
    }
    return out + "\"";
}

void WriteHeader(const Table& table, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "// The " << table.name << " text table: one getter a key, in the interface language.\n"
        << "// The texts live in base/text/data/" << table.name << ".tsv; the build checks that this\n"
        << "// header and that file name the same keys.\n"
        << "#pragma once\n\n#include \"base/text/ResTable.h\"\n\n#include <string>\n\n"
        << "class " << table.name << " {\npublic:\n"
        << "    // The table's lookup object, made on first use and kept for the run.\n"
        << "    static const ResTable& get_ResourceManager();\n\n";
    for (const Entry& e : table.entries)
        out << "    static std::u16string get_" << e.key << "();\n";
    out << "};\n";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string outPath;
    std::vector<Table> tables;
    std::vector<std::pair<std::string, std::string>> embeds;
    if (args.size() == 4 && args[0] == "--write-header") {
        Table t{args[1], args[2], args[3], {}};
        ReadTable(t);
        if (errors == 0)
            WriteHeader(t, t.header);
        return errors == 0 ? 0 : 1;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            outPath = args[++i];
        } else if (args[i] == "--table" && i + 3 < args.size()) {
            tables.push_back(Table{args[i + 1], args[i + 2], args[i + 3], {}});
            i += 3;
        } else if (args[i] == "--embed" && i + 2 < args.size()) {
            embeds.emplace_back(args[i + 1], args[i + 2]);
            i += 2;
        } else {
            std::cerr << "vesmar_textgen: unexpected argument '" << args[i] << "'\n";
            return 2;
        }
    }
    for (Table& t : tables) {
        ReadTable(t);
        CheckHeader(t);
    }
    std::vector<std::string> blobs;
    for (const auto& [name, path] : embeds)
        blobs.push_back(ReadFile(path));
    if (errors != 0 || outPath.empty()) {
        std::cerr << "vesmar_textgen: " << errors << " error(s)\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by tools/TextTableGen.cpp from base/text/data/. Do not edit.\n"
        << "#include \"VesmarBuildInfo.h\"\n#include \"base/text/VesmarResources.h\"\n";
    for (const Table& t : tables)
        out << "#include \"base/text/" << t.name << ".h\"\n";
    out << "\n#include <array>\n\nnamespace {\n\n";
    for (const Table& t : tables) {
        out << "constexpr std::array<ResEntry, " << t.entries.size() << "> " << t.name << "Entries{{\n";
        for (const Entry& e : t.entries)
            out << "    {u\"" << e.key << "\", " << Literal16(e.english) << ", " << Literal16(e.portuguese)
                << "},\n";
        out << "}};\n\n";
    }
    for (std::size_t i = 0; i < embeds.size(); ++i)
        out << "constexpr char Embedded" << i << "[] =\n    " << LiteralBytes(blobs[i]) << ";\n\n";
    out << "} // namespace\n\n";
    for (const Table& t : tables) {
        out << "const ResTable& " << t.name << "::get_ResourceManager() {\n"
            << "    static const ResTable table(\"" << t.name << "\", " << t.name << "Entries);\n"
            << "    return table;\n}\n\n";
        for (std::size_t i = 0; i < t.entries.size(); ++i)
            out << "std::u16string " << t.name << "::get_" << t.entries[i].key
                << "() { return get_ResourceManager().Text(" << i << "); }\n";
        out << "\n";
    }
    out << "std::optional<std::string_view> VesmarResources::Find(std::string_view name) {\n";
    for (std::size_t i = 0; i < embeds.size(); ++i)
        out << "    if (name == \"" << embeds[i].first << "\")\n        return std::string_view(Embedded" << i
            << ", sizeof Embedded" << i << " - 1);\n";
    out << "    return std::nullopt;\n}\n\n"
        << "std::vector<std::string_view> VesmarResources::Names() {\n    return {";
    for (std::size_t i = 0; i < embeds.size(); ++i)
        out << (i ? ", " : "") << "\"" << embeds[i].first << "\"";
    out << "};\n}\n";

    // Only touch the output when it changes, so unchanged texts rebuild nothing.
    const std::string text = out.str();
    std::ifstream old(outPath, std::ios::binary);
    std::ostringstream previous;
    if (old)
        previous << old.rdbuf();
    if (!old || previous.str() != text) {
        std::ofstream file(outPath, std::ios::binary);
        file << text;
        if (!file) {
            std::cerr << outPath << ": error: cannot be written\n";
            return 1;
        }
    }
    return 0;
}
