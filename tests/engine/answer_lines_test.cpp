// Runs the built answer-lines tool on a few lines and checks its output format, one line per
// input line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct ToolRow {
  std::string input;
  std::string output;
};

// Each input line and the line the tool must print for it.
const ToolRow kRows[] = {
    {"1+2", "ok\t1+2=3"},
    {"２(３＋４)", "ok\t2*(3+4)=14"},
    {"1+2=3", "ok\t1+2=3"},  // every line starts afresh, so this is no second Return
    {"1++2", "status\te1"},
    {"2*", "status\te4"},
    {"1/0", "fail\tzerodiv\t0 による浮動小数点数除算.\t1/0"},
    {"0/0", "fail\tinvalid\t不正な浮動小数点数演算命令.\t0/0"},
    {"1E300*1E300", "fail\toverflow\t浮動小数点数のオーバーフロー.\t1E300*1E300"},
    {"5-(", "fail\tconv\t'' は浮動小数点数ではありません.\t5-()"},
    {"", "empty"},
    {"\r", "empty"},  // a trailing carriage return is dropped
    {"3*3\r", "ok\t3*3=9"},
    {"\t1\\+2\t", "ok\t1+2=3"},  // tab and backslash are junk to the engine
    {"1\xff+2", "ok\t1+2=3"},    // a malformed byte is junk as well
    {"abc", "status\te1"},       // nothing to calculate
    {"1.2.3", "fail\tconv\t'1.2.3' は浮動小数点数ではありません.\t1.2.3"},
};

std::string runTool(const std::string& input) {
  // One file per process: ctest runs the tests of several builds side by side.
  const std::string inputPath =
      ::testing::TempDir() + "answer_lines_input_" + std::to_string(getpid()) + ".txt";
  std::ofstream(inputPath, std::ios::binary) << input;
  const std::string command = std::string("'") + ANSWER_LINES_PATH + "' < '" + inputPath + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  std::remove(inputPath.c_str());
  return output;
}

TEST(AnswerLines, PrintsOneLinePerInputLine) {
  std::string input;
  std::string expected;
  for (const ToolRow& row : kRows) {
    input += row.input + "\n";
    expected += row.output + "\n";
  }
  input += "4*4";  // the last line may lack its line break
  expected += "ok\t4*4=16\n";
  EXPECT_EQ(runTool(input), expected);
}

TEST(AnswerLines, EmptyInputPrintsNothing) {
  EXPECT_EQ(runTool(""), "");
}

}  // namespace
