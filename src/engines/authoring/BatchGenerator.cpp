/*
 * Turns one address holding the wildcard into a run of list-page addresses. Check runs first and
 * refuses bad input before anything is made, naming the box to focus. Otherwise every wildcard in
 * the address as typed is replaced either by numbers from first to last by step, zero-padded to
 * width, or by each single-byte character from the first letter to the last. A refusal comes with
 * an empty address list.
 */
#include "engines/authoring/BatchGenerator.h"

#include "base/Strings.h"

namespace qorvane::engines {
namespace {

using Refusal = std::optional<GeneratorRefusal>;

Refusal Refuse(const char* message, GeneratorField field) {
  return GeneratorRefusal{message, field};
}

// How many numbers after the first the run holds; computed without walking it, and in
// unsigned arithmetic, since the distance between two int64 values may not fit an int64.
std::uint64_t StepsAfterFirst(const GeneratorInput& input) {
  // Both values are cast to uint64 before subtracting, so the difference is the exact distance
  // once last >= first has been checked. Example: first 1, last 10, step 3 gives 9 / 3 = 3 steps,
  // so four addresses: 1, 4, 7, 10.
  const std::uint64_t distance =
      static_cast<std::uint64_t>(input.lastNumber) - static_cast<std::uint64_t>(input.firstNumber);
  return distance / static_cast<std::uint64_t>(input.step);
}

// The checks run in order and the first failure wins. The range limit comes last because
// StepsAfterFirst needs last >= first and a positive step. A run of 99999 steps still passes and
// makes exactly 100000 addresses.
Refusal CheckNumbers(const GeneratorInput& input) {
  if (input.lastNumber < input.firstNumber) {
    return Refuse("数字起始值必须小于结束值", GeneratorField::FirstNumber);
  }
  if (input.width <= 0) {
    return Refuse("通配符长度必须大于0", GeneratorField::Width);
  }
  if (input.step <= 0) {
    return Refuse("步进值必须大于0", GeneratorField::Step);
  }
  if (StepsAfterFirst(input) >= static_cast<std::uint64_t>(kMaxGeneratedAddresses)) {
    return Refuse("一次最多生成100000个网址，请缩小数字范围或加大步进值",
                  GeneratorField::FirstNumber);
  }
  return std::nullopt;
}

bool IsSingleByte(std::string_view letter) {
  return static_cast<unsigned char>(letter.front()) < 0x80;
}

// Only the first byte of each trimmed letter box is used, and anything after it is ignored. The
// focus goes to the last-letter box only when the first letter is single-byte and the last is not.
Refusal CheckLetters(const GeneratorInput& input) {
  const std::string_view first = text::TrimControl(input.firstLetter);
  const std::string_view last = text::TrimControl(input.lastLetter);
  if (first.empty() || last.empty()) {
    return Refuse("字母起始值或结束值不能为空", GeneratorField::FirstLetter);
  }
  // A letter is one byte of the address; half of a wider character would break the text.
  if (!IsSingleByte(first) || !IsSingleByte(last)) {
    return Refuse("字母起始值和结束值只能是英文字母、数字或符号",
                  IsSingleByte(first) ? GeneratorField::LastLetter : GeneratorField::FirstLetter);
  }
  // Both bytes are below 0x80 here, so comparing them as char orders them the same whether char is
  // signed or not.
  if (last.front() < first.front()) {
    return Refuse("字母起始值必须小于结束值", GeneratorField::FirstLetter);
  }
  return std::nullopt;
}

Refusal Check(const GeneratorInput& input) {
  // Emptiness is judged on the trimmed address, but the wildcard search and the replacement use
  // the address as typed.
  if (text::TrimControl(input.address).empty()) {
    return Refuse("网址不能为空，请重新输入", GeneratorField::Address);
  }
  if (input.address.find(kWildcard) == std::string::npos) {
    return Refuse("网址中必须包含通配符", GeneratorField::Address);
  }
  return input.mode == GeneratorMode::Numbers ? CheckNumbers(input) : CheckLetters(input);
}

// Example: 7 with width 3 gives "007"; a number already that wide or wider is left unchanged.
std::string PaddedNumber(std::int64_t number, int width) {
  std::string digits = std::to_string(number);
  if (digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

std::vector<std::string> NumberedAddresses(const GeneratorInput& input) {
  const std::uint64_t steps = StepsAfterFirst(input);
  std::vector<std::string> addresses;
  addresses.reserve(steps + 1);
  // The bound includes steps itself, so the loop makes steps + 1 addresses, and reserve allocates
  // them once.
  for (std::uint64_t i = 0; i <= steps; ++i) {
    // Wraps the way two's complement does, which lands exactly on first + i * step.
    const auto number = static_cast<std::int64_t>(static_cast<std::uint64_t>(input.firstNumber) +
                                                  i * static_cast<std::uint64_t>(input.step));
    addresses.push_back(
        text::ReplaceAll(input.address, kWildcard, PaddedNumber(number, input.width)));
  }
  return addresses;
}

std::vector<std::string> LetteredAddresses(const GeneratorInput& input) {
  const char first = text::TrimControl(input.firstLetter).front();
  const char last = text::TrimControl(input.lastLetter).front();
  std::vector<std::string> addresses;
  // The test for last comes after each push, so equal first and last letters give one address.
  // Since first <= last and both are below 0x80, the increment never passes last. Example: a to c
  // gives three addresses.
  for (char letter = first;; ++letter) {
    addresses.push_back(text::ReplaceAll(input.address, kWildcard, std::string(1, letter)));
    if (letter == last) {
      return addresses;
    }
  }
}

}  // namespace

GeneratorOutcome GenerateAddresses(const GeneratorInput& input) {
  if (Refusal refusal = Check(input)) {
    return {std::move(refusal), {}};
  }
  return {std::nullopt, input.mode == GeneratorMode::Numbers ? NumberedAddresses(input)
                                                             : LetteredAddresses(input)};
}

}  // namespace qorvane::engines
