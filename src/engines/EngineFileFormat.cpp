/*
 * Converts an engine record to and from one line of separated field texts. EngineLineFields walks
 * the engine schema and puts each column's text at its file position through FieldText;
 * EngineFromLineFields does the reverse through SetFromFieldText. JoinEngineLine escapes each
 * field with AppendEscaped before putting "^" between them, so a separator inside a field can
 * never be read as a field boundary. SplitEngineLine cuts only at literal "^" and then applies
 * Unescape to each piece.
 */
#include "engines/EngineFileFormat.h"

#include "store/EngineSchema.h"
#include "store/Settings.h"

namespace qorvane::engines {
namespace {

constexpr char kSeparator = '^';
// Every escape is a single byte, so escaping never lengthens a field, and a CR LF pair even
// shrinks to one byte.
constexpr char kSeparatorEscape = '\f';  // byte 12
constexpr char kCrLfEscape = '\x1e';     // byte 30
constexpr char kLfEscape = '\x1f';       // byte 31
constexpr char kBlankEscape = '\x14';    // byte 20

// The field and line escapes in one pass. A carriage return without a line feed after it is
// kept as it is: lines end only at a line feed, so it stays inside its field.
void AppendEscaped(std::string& line, std::string_view field) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    // The bound check comes before looking at the next byte, and ++i consumes the pair so its line
    // feed is not escaped again: "a\r\nb" becomes "a", byte 30, "b".
    if (c == '\r' && i + 1 < field.size() && field[i + 1] == '\n') {
      line.push_back(kCrLfEscape);
      ++i;
    } else if (c == '\n') {
      line.push_back(kLfEscape);
    } else if (c == ' ') {
      line.push_back(kBlankEscape);
    } else if (c == kSeparator) {
      line.push_back(kSeparatorEscape);
    } else {
      line.push_back(c);
    }
  }
}

// Reverses AppendEscaped one byte at a time; byte 30 grows back into two bytes, so the reserved
// size is only a lower bound.
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (const char c : field) {
    switch (c) {
      case kCrLfEscape:
        out.append("\r\n");
        break;
      case kLfEscape:
        out.push_back('\n');
        break;
      case kBlankEscape:
        out.push_back(' ');
        break;
      case kSeparatorEscape:
        out.push_back(kSeparator);
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// The column's member is a variant of member pointers: an int is written in decimal, a bool
// through SwitchText, and anything else is taken as the text member.
std::string FieldText(const store::EngineSchemaColumn& column, const store::Engine& engine) {
  if (const auto* number = std::get_if<int store::Engine::*>(&column.member)) {
    return std::to_string(engine.**number);
  }
  if (const auto* flag = std::get_if<bool store::Engine::*>(&column.member)) {
    return store::SwitchText(engine.**flag);
  }
  return *store::TextMember(column, engine);
}

// The inverse of FieldText, choosing the conversion by the same member-pointer variant.
void SetFromFieldText(const store::EngineSchemaColumn& column, store::Engine& engine,
                      std::string_view field) {
  if (const auto* number = std::get_if<int store::Engine::*>(&column.member)) {
    engine.** number = store::DigitsToInt(field);
  } else if (const auto* flag = std::get_if<bool store::Engine::*>(&column.member)) {
    engine.** flag = store::IsOn(field);
  } else {
    *store::TextMember(column, engine) = field;
  }
}

}  // namespace

std::vector<std::string> EngineLineFields(const store::Engine& engine) {
  // Sized up front so positions the schema does not fill stay empty text; at() throws
  // std::out_of_range for a schema position of kEngineLineFieldCount or more.
  std::vector<std::string> fields(kEngineLineFieldCount);
  for (const store::EngineSchemaColumn& column : store::EngineSchema()) {
    if (column.filePosition) {
      fields.at(*column.filePosition) = FieldText(column, engine);
    }
  }
  return fields;
}

store::Engine EngineFromLineFields(const std::vector<std::string>& fields) {
  store::Engine engine;
  for (const store::EngineSchemaColumn& column : store::EngineSchema()) {
    if (column.filePosition) {
      const std::size_t position = *column.filePosition;
      // A short line gives empty text to every later position: with 3 fields, position 10 is read
      // as "".
      SetFromFieldText(column, engine, position < fields.size() ? fields[position] : "");
    }
  }
  return engine;
}

std::string JoinEngineLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // An empty last field ends the line with "^"; SplitEngineLine then returns one field fewer,
    // which EngineFromLineFields reads as empty text all the same.
    if (i > 0) {
      line.push_back(kSeparator);
    }
    AppendEscaped(line, fields[i]);
  }
  return line;
}

std::vector<std::string> SplitEngineLine(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  // Once 26 fields are collected the loop stops, so on a longer line the 26th field ends at its
  // "^" and the rest is ignored; a "^" at the very end leaves pos at the line's size, so no empty
  // field follows.
  while (pos < line.size() && fields.size() < kEngineLineFieldCount) {
    const std::size_t found = line.find(kSeparator, pos);
    if (found == std::string_view::npos) {
      fields.push_back(Unescape(line.substr(pos)));
      break;
    }
    fields.push_back(Unescape(line.substr(pos, found - pos)));
    pos = found + 1;
  }
  return fields;
}

}  // namespace qorvane::engines
