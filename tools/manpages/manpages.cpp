// SPDX-License-Identifier: MIT
// ormix-manpages: the section-3 manual pages of the exports.
//
//   ormix-manpages HEADER ACCURACY DIR
//
// HEADER is include/ormix/math/tr1_c99f.h, ACCURACY docs/accuracy.md.  Every
// part of a page comes from a source the test suite already holds to the
// registry of exports (exports.hpp): the prototypes from the registry itself;
// the descriptions and the errors from the header's comments, whose rows of
// errors abi.exported_symbols checks against the README's Errors column; the
// accuracy bounds from the bound table of docs/accuracy.md, which
// accuracy.bounds_documented checks against test/accuracy/bounds.txt, the
// bounds the accuracy test enforces.
//
// One page a family.  The exports that one comment of the header describes
// (acoshf, asinhf and atanhf; erff and erfcf; ...) share its description and
// often their errors ("the same"), so they share a page, named after the
// first of them, and each other one gets a page of one .so request pointing
// there: `man ormix_erfcf` finds it, and nothing is said twice.
//
// The pages are written into DIR (man/man3 of the source tree holds the
// committed ones, which the test man.pages compares with a fresh run), and any
// other ormix page there is removed.  Exit status 2 and one line on stderr
// when an input cannot be read or understood, or a page cannot be written.
#define ORMIX_TOOLS_UNLINKED
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "exports.hpp"

namespace {

using ormix_tools::export_entry;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "ormix-manpages: %s\n", message.c_str());
  std::exit(2);
}

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (in.bad()) fail("cannot read " + path);
  return lines;
}

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const auto next = s.find(separator, at);
    parts.push_back(trim(s.substr(at, next - at)));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

bool is_c(const export_entry& e) { return e.symbol.starts_with(ormix_tools::c_prefix); }

// The name a page goes by: the C symbol, or the qualified name of a
// classification function.
std::string page_name(const export_entry& e) {
  return is_c(e) ? std::string(e.symbol)
                 : std::string(ormix_tools::tr1_scope) + std::string(e.name);
}

// One case of an export's errors: "x < 1, NaN: EDOM" or "+-1: ERANGE, +-inf".
struct clause {
  std::string cases, error, result;  // result: empty where the row gives none
};

struct family {
  std::string description;  // the comment's text before "Errors:"
  std::vector<const export_entry*> members;
  std::map<std::string, std::vector<clause>> errors;  // by C symbol; "none" is empty
};

// The clauses of one row, written "cases: errno[, result]; ..." or "none";
// "the same" stands for the clauses of the row before.
std::vector<clause> parse_row(const std::string& text, const std::vector<clause>& previous,
                              const std::string& where) {
  static const std::regex form(R"(^(.+?): (E[A-Z0-9]+)(, (.+))?$)");
  std::string row = trim(text);
  if (row.ends_with('.')) row.pop_back();
  std::vector<clause> clauses;
  if (row == "none") return clauses;
  for (const std::string& part : split(row, ';')) {
    std::smatch m;
    if (part == "the same")
      clauses.insert(clauses.end(), previous.begin(), previous.end());
    else if (std::regex_match(part, m, form))
      clauses.push_back({m[1], m[2], m[4]});
    else
      fail(where + " has an error clause this program cannot read: " + part);
  }
  return clauses;
}

// The header's families: each comment that declarations follow, with the
// exports declared after it up to the next comment.  A comment's text runs
// up to "Errors:"; after it come the rows
//  *   ormix_<name>   <errors>
//  *                  <continued, from the same column>
std::vector<family> read_header(const std::string& path) {
  const std::vector<std::string> lines = read_lines(path);
  const std::string name = std::filesystem::path(path).filename().string();
  static const std::regex c_declaration(R"(^ORMIX_MATH_API [a-z ]+ (ormix_[A-Za-z0-9_]+)\(.*\);$)");
  static const std::regex tr1_declaration(
      R"(^ORMIX_MATH_TR1_FLOAT_ONLY\([a-z ]+, ([A-Za-z0-9_]+)\)$)");
  static const std::regex row_start(R"(^( \*   (ormix_[A-Za-z0-9_]+) +)(\S.*)$)");
  static const std::regex row_more(R"(^( \* +)(\S.*)$)");

  std::map<std::string, const export_entry*> by_name;  // C symbols and qualified names
  for (const export_entry& e : ormix_tools::exports) by_name[page_name(e)] = &e;

  std::vector<family> families;
  std::vector<std::string> comment;  // the raw lines of the last comment
  bool comment_used = false;         // whether declarations followed it already
  std::vector<clause> previous;
  std::set<std::string> declared;

  // The comment's description and rows, as the family of its declarations.
  const auto open_family = [&](std::size_t line_number) {
    family f;
    const std::string where = name + "'s comment above line " + std::to_string(line_number);
    bool in_errors = false;
    std::string row, row_text;
    std::size_t row_column = 0;
    const auto end_row = [&] {
      if (row.empty()) return;
      if (f.errors.count(row)) fail(where + " lists the errors of " + row + " twice");
      previous = f.errors[row] = parse_row(row_text, previous, where + ", row " + row);
      row.clear();
    };
    for (std::size_t i = 0; i < comment.size(); ++i) {
      std::string raw = comment[i];
      const auto close = raw.find("*/");
      if (close != std::string::npos) raw = raw.substr(0, close);
      while (!raw.empty() && raw.back() == ' ') raw.pop_back();
      std::smatch m;
      if (in_errors) {
        if (trim(raw).empty() || trim(raw) == "*") {  // a blank line, or the closing one
          end_row();
        } else if (std::regex_match(raw, m, row_start)) {
          end_row();
          row = m[2];
          row_text = m[3];
          row_column = static_cast<std::size_t>(m.length(1));
        } else if (!row.empty() && std::regex_match(raw, m, row_more) &&
                   static_cast<std::size_t>(m.length(1)) == row_column) {
          row_text += " " + std::string(m[2]);
        } else {
          fail(where + " has a line this program cannot read among its errors: " + comment[i]);
        }
        continue;
      }
      std::string text = trim(i == 0 ? raw.substr(2) : raw.substr(raw.find('*') + 1));
      if (text.ends_with("Errors:")) {
        text.erase(text.size() - 7);
        in_errors = true;
      }
      text = trim(text);
      if (!text.empty()) f.description += (f.description.empty() ? "" : " ") + text;
    }
    end_row();
    families.push_back(std::move(f));
  };

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("/*")) {
      comment.clear();
      for (; i < lines.size(); ++i) {
        comment.push_back(lines[i]);
        if (lines[i].find("*/") != std::string::npos) break;
      }
      comment_used = false;
      continue;
    }
    std::smatch m;
    std::string declared_name;
    if (std::regex_match(line, m, c_declaration))
      declared_name = m[1];
    else if (std::regex_match(line, m, tr1_declaration))
      declared_name = std::string(ormix_tools::tr1_scope) + std::string(m[1]);
    else
      continue;
    const auto entry = by_name.find(declared_name);
    if (entry == by_name.end())
      fail(name + " declares " + declared_name + ", which is not in the registry");
    if (!declared.insert(declared_name).second)
      fail(name + " declares " + declared_name + " twice");
    if (comment.empty()) fail(name + " declares " + declared_name + " without a comment above it");
    if (!comment_used) {
      open_family(i + 1);
      comment_used = true;
    }
    families.back().members.push_back(entry->second);
  }

  for (const auto& [qualified, e] : by_name)
    if (!declared.count(qualified))
      fail(name + " does not declare " + qualified + " of the registry");
  for (const family& f : families) {
    for (const export_entry* e : f.members)
      if (is_c(*e) && !f.errors.count(std::string(e->symbol)))
        fail(name + " lists no errors of " + std::string(e->symbol));
    for (const auto& row : f.errors) {
      const std::string& symbol = row.first;
      const bool member = std::any_of(f.members.begin(), f.members.end(),
                                      [&](const export_entry* e) { return e->symbol == symbol; });
      if (!member) fail(name + " lists the errors of " + symbol + " above other declarations");
    }
  }
  return families;
}

// The cells of a Markdown table row; "\|" is a '|' inside a cell.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|' && line[i - 1] != '\\') {
      out.push_back(trim(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return out;
}

// The bound of each function in the tables of ACCURACY with a "Bound (ULP)"
// column, by C99 name: the functions in backquotes in a row's first cell.
std::map<std::string, std::string> read_bounds(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  static const std::regex separator(R"(^\|[-| :]+\|$)");
  static const std::regex figure(R"(^[0-9]+(\.[0-9]+)?$)");
  static const std::regex quoted("`(ormix_)?([A-Za-z0-9_]+)`");
  std::map<std::string, std::string> bounds;
  std::size_t column = 0;  // 0: outside a bound table (the first cell holds the names)
  for (const std::string& line : read_lines(path)) {
    if (!line.starts_with("|")) {
      column = 0;
      continue;
    }
    const std::vector<std::string> row = cells(line);
    const auto header = std::find(row.begin(), row.end(), "Bound (ULP)");
    if (header != row.end()) {
      column = static_cast<std::size_t>(header - row.begin());
      continue;
    }
    if (column == 0 || std::regex_match(line, separator)) continue;
    if (row.size() <= column || !std::regex_match(row[column], figure))
      fail(name + " has a row of a bound table this program cannot read: " + line);
    for (std::sregex_iterator it(row[0].begin(), row[0].end(), quoted), end; it != end; ++it)
      if (!bounds.emplace((*it)[2], row[column]).second)
        fail(name + " gives " + std::string((*it)[2]) + " more than one bound");
  }
  return bounds;
}

// Text as roff input: a backslash escaped, "+-" the plus-minus sign, and a
// '-' that starts a word (a sign, or a minus between blanks) the minus sign.
std::string roff(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '+' && i + 1 < text.size() && text[i + 1] == '-') {
      out += "\\(+-";
      ++i;
    } else if (c == '-' &&
               (i == 0 || std::string_view(" (/[").find(text[i - 1]) != std::string_view::npos)) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// Roff text filled into lines of at most 78 characters, none of which a '.'
// or a '\'' starts (that would make it a request).
std::string filled(const std::string& text) {
  std::string out, line;
  for (const std::string& word : split(text, ' ')) {
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > 78) {
      out += line + "\n";
      line.clear();
    }
    if (line.empty() && (word.starts_with('.') || word.starts_with('\''))) line = "\\&";
    line += (line.empty() || line == "\\&" ? "" : " ") + word;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

// The prototype as a synopsis line: the parameter names in italics.
std::string synopsis_line(std::string_view prototype) {
  const auto open = prototype.find('(');
  std::string line = ".BI \"" + std::string(prototype.substr(0, open + 1));
  const std::string_view parameters = prototype.substr(open + 1, prototype.size() - open - 2);
  bool first = true;
  for (const std::string& parameter : split(parameters, ',')) {
    const auto blank = parameter.rfind(' ');
    line += (first ? "" : ", ") + parameter.substr(0, blank + 1) + "\" " +
            parameter.substr(blank + 1) + " \"";
    first = false;
  }
  line.erase(line.size() - 2);  // the last ' "'
  return line + " );\n";
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The whatis text: the description's first sentence, without a closing
// remark in parentheses, its first letter in lower case before a lower-case
// one.
std::string summary(const std::string& description) {
  std::string s = description.substr(0, description.find(". "));
  s = s.substr(0, s.find("; "));
  if (s.ends_with('.')) s.pop_back();
  if (s.ends_with(')')) {
    const auto open = s.rfind(" (");
    if (open != std::string::npos) s.erase(open);
  }
  if (s.size() > 1 && s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'a' && s[1] <= 'z')
    s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

std::string page(const family& f, const std::map<std::string, std::string>& bounds,
                 const std::string& version) {
  std::ostringstream o;
  const bool c = is_c(*f.members.front());
  const bool several = f.members.size() > 1;
  std::vector<std::string> names, calls, c99;
  for (const export_entry* e : f.members) {
    names.push_back(page_name(*e));
    calls.push_back("\\fB" + page_name(*e) + "\\fP()");
    c99.push_back("\\fB" + std::string(e->name) + "\\fP" + (c ? "()" : ""));
  }

  o << ".\\\" SPDX-License-Identifier: MIT\n"
       ".\\\" Written by ormix-manpages (tools/manpages) from the registry of exports,\n"
       ".\\\" include/ormix/math/tr1_c99f.h and docs/accuracy.md; regenerate, do not edit.\n"
    << ".TH " << upper(names.front()) << " 3 \"\" \"libormix_math_c99f " << version
    << "\" \"libormix_math_c99f\"\n";

  o << ".SH NAME\n";
  std::string joined;
  for (const std::string& n : names) joined += (joined.empty() ? "" : ", ") + n;
  o << joined << " \\- " << roff(summary(f.description)) << "\n";

  o << ".SH SYNOPSIS\n.nf\n.B #include <ormix/math/tr1_c99f.h>\n.PP\n";
  for (const export_entry* e : f.members) o << synopsis_line(e->prototype);
  o << ".fi\n.PP\nLink with\n.IR \\-lormix_math_c99f\n"
       "(pkg\\-config: ormix_math_c99f; CMake: the target ormix::math_c99f of\n"
       ".BR find_package(ormix_math_c99f) ).\n";

  o << ".SH DESCRIPTION\n" << filled(roff(f.description)) << ".PP\n";
  if (c)
    o << filled((several ? "These are the C99 functions " : "This is the C99 function ") +
                listed(c99) + " under the library's own " + (several ? "names" : "name") + ". " +
                (several ? "Their" : "Its") + " errors, below, are the library's own, and " +
                "differ from the C library's at some arguments.");
  else
    o << filled("These are the C99 classification macros " + listed(c99) +
                " as functions of a float, for C++ only: the float instances of function " +
                "templates of namespace ormix::math::tr1. A call with an argument of another " +
                "type does not compile.");

  o << ".SH ERRORS\n";
  const bool any_error = std::any_of(f.errors.begin(), f.errors.end(),
                                     [](const auto& row) { return !row.second.empty(); });
  if (!any_error) {
    o << filled((several ? std::string("These functions report no error: they leave")
                         : calls.front() + " reports no error: it leaves") +
                " \\fIerrno\\fP as it is.");
  } else {
    o << filled(std::string("A call that fails stores an error number in the calling thread's ") +
                "\\fIerrno\\fP and returns a fallback value; the library never clears " +
                "\\fIerrno\\fP: set it to 0 before a call to detect an error. Each case below " +
                "is followed by the error number it stores and, where one is given, the value " +
                "returned.");
    for (std::size_t i = 0; i < f.members.size(); ++i) {
      const std::vector<clause>& clauses = f.errors.at(std::string(f.members[i]->symbol));
      if (several) o << ".SS " << names[i] << "()\n";
      if (clauses.empty()) o << ".PP\n" << filled(calls[i] + " reports no error.");
      for (const clause& k : clauses) {
        o << ".TP\n" << filled(roff(k.cases));
        if (k.result.empty())
          o << ".B " << k.error << "\n";
        else
          o << ".BR " << k.error << " ;\n" << filled("returns " + roff(k.result));
      }
    }
  }

  // The bounds of the C exports; the classification functions have none.
  std::vector<std::pair<std::string, std::string>> bounded;
  for (const export_entry* e : f.members) {
    const auto b = bounds.find(std::string(e->name));
    if (b != bounds.end())
      bounded.emplace_back(page_name(*e), b->second);
    else if (is_c(*e))
      fail("docs/accuracy.md's bound tables give " + std::string(e->name) + " no bound");
  }
  if (!bounded.empty()) {
    o << ".SH ACCURACY\n"
      << filled(std::string("The largest error of a result, for every argument, rounding to ") +
                "nearest without flush-to-zero or denormals-are-zero (the default environment), " +
                "in units in the last place (ULP) of the correctly rounded result:");
    for (const auto& [n, b] : bounded) {
      o << ".TP\n.BR " << n << " ()\n";
      if (b == "0")
        o << "0 ULP: exact.\n";
      else if (b == "0.5")
        o << "0.5 ULP: correctly rounded.\n";
      else
        o << b << " ULP.\n";
    }
    o << ".PP\n"
      << filled(std::string("docs/accuracy.md tells how each bound was measured, and the ") +
                "README what the directed rounding modes and flush-to-zero change.");
  }

  o << ".SH SEE ALSO\n";
  for (std::size_t i = 0; i < f.members.size(); ++i)
    o << ".BR " << f.members[i]->name << " (3)" << (i + 1 < f.members.size() ? "," : "") << "\n";
  o << ".PP\n"
    << filled(
           std::string("The README of libormix_math_c99f, whose \"Where it differs from the ") +
           "C library\" lists the arguments at which its results and \\fIerrno\\fP are not the " +
           "C library's, and docs/accuracy.md; in Debian, in " +
           "\\%/usr/share/doc/libormix\\-math\\-c99f\\-dev/.");
  return o.str();
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) fail("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) fail("usage: ormix-manpages HEADER ACCURACY DIR");
  const std::vector<family> families = read_header(argv[1]);
  const std::map<std::string, std::string> bounds = read_bounds(argv[2]);
  const std::filesystem::path dir = argv[3];
  const std::string version = std::to_string(ORMIX_MATH_C99F_VERSION_MAJOR) + "." +
                              std::to_string(ORMIX_MATH_C99F_VERSION_MINOR) + "." +
                              std::to_string(ORMIX_MATH_C99F_VERSION_PATCH);

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) fail("cannot create " + dir.string() + ": " + ec.message());
  std::set<std::string> written;
  for (const family& f : families) {
    const std::string main_page = page_name(*f.members.front()) + ".3";
    write_file(dir / main_page, page(f, bounds, version));
    written.insert(main_page);
    for (std::size_t i = 1; i < f.members.size(); ++i) {
      const std::string link = page_name(*f.members[i]) + ".3";
      write_file(dir / link, ".\\\" SPDX-License-Identifier: MIT\n.so man3/" + main_page + "\n");
      written.insert(link);
    }
  }
  // The pages of exports that are gone.
  std::vector<std::filesystem::path> stale;
  for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
    const std::string file = item.path().filename().string();
    if (file.starts_with("ormix") && file.ends_with(".3") && !written.count(file))
      stale.push_back(item.path());
  }
  if (ec) fail("cannot list " + dir.string() + ": " + ec.message());
  for (const std::filesystem::path& path : stale)
    if (!std::filesystem::remove(path, ec) || ec) fail("cannot remove " + path.string());
  return 0;
}
