#include "exceptions/support/hooking/instruction_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  return std::vector<std::uint8_t>(values.begin(), values.end());
}

TEST(InstructionLength, KnownEncodings) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> code;
    size_t length;  // 0: not decodable
  } cases[] = {
      {"push ebp", Bytes({0x55}), 1},
      {"mov ebp, esp", Bytes({0x89, 0xE5}), 2},
      {"sub esp, imm8", Bytes({0x83, 0xEC, 0x18}), 3},
      {"sub esp, imm32", Bytes({0x81, 0xEC, 0, 1, 0, 0}), 6},
      {"cmp dword [ebx], imm32 (reg field 7)", Bytes({0x81, 0x3B, 1, 2, 3, 4}), 6},
      {"imul eax, ecx, imm32 (reg field 0 not needed)", Bytes({0x69, 0xC1, 1, 2, 3, 4}), 6},
      {"mov dword [ebp-4], imm32", Bytes({0xC7, 0x45, 0xFC, 1, 2, 3, 4}), 7},
      {"mov word [eax], imm16", Bytes({0x66, 0xC7, 0x00, 1, 2}), 5},
      {"test dword [eax], imm32", Bytes({0xF7, 0x00, 1, 2, 3, 4}), 6},
      {"not eax (F7 /2 has no immediate)", Bytes({0xF7, 0xD0}), 2},
      {"test byte [eax], imm8", Bytes({0xF6, 0x00, 1}), 3},
      {"neg byte [eax]", Bytes({0xF6, 0x18}), 2},
      {"test byte [ecx], imm8 in its reg-field-1 form", Bytes({0xF6, 0x09, 5}), 3},
      {"mov eax, [disp32]", Bytes({0xA1, 1, 2, 3, 4}), 5},
      {"mov eax, [disp16] with 0x67", Bytes({0x67, 0xA1, 1, 2}), 4},
      {"mov fs:[0], esp", Bytes({0x64, 0x89, 0x25, 0, 0, 0, 0}), 7},
      {"mov eax, [esp+8]", Bytes({0x8B, 0x44, 0x24, 0x08}), 4},
      {"lea esi, [esi+0] with SIB and disp32", Bytes({0x8D, 0xB4, 0x26, 0, 0, 0, 0}), 7},
      {"mov eax, [disp32 + ecx*4] (SIB base 5)", Bytes({0x8B, 0x04, 0x8D, 1, 2, 3, 4}), 7},
      {"mov eax, [bp+2] with 0x67", Bytes({0x67, 0x8B, 0x46, 0x02}), 4},
      {"mov eax, [disp16] with 0x67", Bytes({0x67, 0x8B, 0x06, 1, 2}), 5},
      {"mov ax, imm16", Bytes({0x66, 0xB8, 1, 2}), 4},
      {"push imm32", Bytes({0x68, 1, 2, 3, 4}), 5},
      {"call rel32", Bytes({0xE8, 1, 2, 3, 4}), 5},
      {"jz rel32", Bytes({0x0F, 0x84, 1, 2, 3, 4}), 6},
      {"jmp rel8", Bytes({0xEB, 0x10}), 2},
      {"ret imm16", Bytes({0xC2, 8, 0}), 3},
      {"enter", Bytes({0xC8, 8, 0, 0}), 4},
      {"call far ptr16:32", Bytes({0x9A, 1, 2, 3, 4, 5, 6}), 7},
      {"rep stosd", Bytes({0xF3, 0xAB}), 2},
      {"lock cmpxchg [ecx], edx", Bytes({0xF0, 0x0F, 0xB1, 0x11}), 4},
      {"shld eax, edx, imm8", Bytes({0x0F, 0xA4, 0xD0, 4}), 4},
      {"pshufd xmm0, xmm1, imm8", Bytes({0x66, 0x0F, 0x70, 0xC1, 0x1B}), 5},
      {"fld qword [ebp-8]", Bytes({0xDD, 0x45, 0xF8}), 3},
      {"mov ebp, cr0 (the mod bits do not count)", Bytes({0x0F, 0x20, 0x05}), 3},
      {"ud2", Bytes({0x0F, 0x0B}), 0},
      {"three-byte opcode 0F 38", Bytes({0x66, 0x0F, 0x38, 0x00, 0xC1}), 0},
      {"int1", Bytes({0xF1}), 1},
      {"cut short", Bytes({0x81, 0xEC, 0}), 0},
      {"only prefixes", Bytes({0x66, 0x2E}), 0},
      {"a SIB byte missing", Bytes({0x8B, 0x04}), 0},
      {"nothing", Bytes({}), 0},
  };
  for (const auto& test : cases) {
    const Instruction instruction = InstructionLength(test.code);
    EXPECT_EQ(instruction.decodable, test.length != 0) << test.what;
    EXPECT_EQ(instruction.length, test.length ? test.length : 1) << test.what;
  }
}

// objdump -d of a 32-bit Windows image or archive: every instruction with its bytes, grouped in
// runs of contiguous code.
struct Disassembly {
  struct Line {
    size_t offset;
    size_t length;
    std::string text;
  };
  struct Block {
    std::vector<std::uint8_t> bytes;
    std::vector<Line> lines;
  };
  std::vector<Block> blocks;
};

Disassembly Disassemble(const std::string& file) {
  Disassembly result;
  const std::string command = "i686-w64-mingw32-objdump -d --insn-width=16 '" + file + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  EXPECT_TRUE(pipe) << command;
  if (!pipe) return result;
  unsigned long long next = ~0ULL;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe.get())) {
    // "  401000:\t55 89 e5 \tpush %ebp"
    const std::string_view line(buffer);
    if (line.starts_with("Disassembly of section")) next = ~0ULL;
    const size_t colon = line.find(":\t");
    const size_t text = line.find('\t', colon + 2);
    if (colon == std::string_view::npos || text == std::string_view::npos) continue;
    char* end = nullptr;
    const unsigned long long address = std::strtoull(buffer, &end, 16);
    if (end != buffer + colon) continue;

    if (address != next || result.blocks.empty()) result.blocks.emplace_back();
    Disassembly::Block& block = result.blocks.back();
    const size_t offset = block.bytes.size();
    for (size_t i = colon + 2; i + 2 < text + 1 && line[i] != ' '; i += 3)
      block.bytes.push_back(
          static_cast<std::uint8_t>(std::stoi(std::string(line.substr(i, 2)), nullptr, 16)));
    std::string_view mnemonic = line.substr(text + 1);
    if (mnemonic.ends_with('\n')) mnemonic.remove_suffix(1);
    block.lines.push_back({offset, block.bytes.size() - offset, std::string(mnemonic)});
    next = address + (block.bytes.size() - offset);
  }
  return result;
}

constexpr std::uint8_t kWait = 0x9B;

bool IsPrefix(std::uint8_t byte) {
  static constexpr std::uint8_t kPrefixes[] = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65,
                                               0x66, 0x67, 0xF0, 0xF2, 0xF3};
  return std::ranges::find(kPrefixes, byte) != std::end(kPrefixes);
}

// Wherever the tables call an instruction decodable, its length is the one objdump finds.
void ExpectObjdumpAgrees(const std::string& file, size_t at_least) {
  const Disassembly disassembly = Disassemble(file);
  size_t compared = 0, undecodable = 0, mismatches = 0;
  std::map<std::string, size_t> undecodable_kinds;
  for (const Disassembly::Block& block : disassembly.blocks) {
    for (const Disassembly::Line& line : block.lines) {
      // What objdump itself cannot decode: bytes it shows as data, and prefixes it finds alone.
      if (line.text.find("(bad)") != std::string::npos || line.text.starts_with(".byte") ||
          (line.length == 1 && IsPrefix(block.bytes[line.offset])))
        continue;
      const auto code = std::span(block.bytes).subspan(line.offset);
      Instruction instruction = InstructionLength(code);
      // objdump shows a WAIT together with the FPU instruction after it; they are two.
      if (code[0] == kWait && instruction.decodable && line.length > 1) {
        const Instruction next = InstructionLength(code.subspan(1));
        instruction.decodable = next.decodable;
        instruction.length += next.length;
      }
      if (!instruction.decodable) {
        ++undecodable;
        ++undecodable_kinds[line.text.substr(0, line.text.find(' '))];
        continue;
      }
      ++compared;
      if (instruction.length != line.length && ++mismatches <= 20) {
        std::string hex;
        for (size_t i = 0; i < line.length; ++i) {
          char digits[4];
          std::snprintf(digits, sizeof digits, "%02X ", block.bytes[line.offset + i]);
          hex += digits;
        }
        ADD_FAILURE() << file << ": " << line.text << " [" << hex << "] objdump " << line.length
                      << ", tables " << instruction.length;
      }
    }
  }
  EXPECT_EQ(mismatches, 0U) << file;
  EXPECT_GE(compared, at_least) << file;
  std::string kinds;
  for (const auto& [kind, count] : undecodable_kinds)
    kinds += kind + " " + std::to_string(count) + "; ";
  std::printf("%s: %zu instructions agree, %zu not decodable (%s)\n", file.c_str(), compared,
              undecodable, kinds.c_str());
}

TEST(InstructionLength, AgreesWithObjdumpOverOurCompiledProgram) {
  ExpectObjdumpAgrees(ZR_HOOKING_TEST_PROGRAM, 100000);
}

TEST(InstructionLength, AgreesWithObjdumpOverTheToolchainsRuntime) {
  ExpectObjdumpAgrees(ZR_MINGW_RUNTIME_ARCHIVE, 10000);
}

}  // namespace
