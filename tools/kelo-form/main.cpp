// kelo-form: converts form descriptions between the binary stream ("TPF0") and the text form,
// and checks them.
//
//   kelo-form to-text FILE [-o OUT]     the text form (on standard output without -o)
//   kelo-form to-binary FILE -o OUT     the binary stream
//   kelo-form check FILE                reads FILE with the toolkit's and the spin edit's classes
//
// FILE may be in either format; the formats describe themselves, so conversion needs no
// classes. OUT "-" is standard output; any other OUT is replaced whole or not at all. Exit
// status: 0 done, 1 the input is not a valid form (or a file cannot be read or written), 2 wrong
// usage.

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FileAccess.h"
#include "FormFile.h"
#include "MessageText.h"
#include "kelo/KeloSpinEdit.h"
#include "tk/app/Application.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormText.h"

namespace {

constexpr int kOk = 0;
constexpr int kInvalid = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: kelo-form to-text FILE [-o OUT]\n"
    "       kelo-form to-binary FILE -o OUT\n"
    "       kelo-form check FILE\n"
    "FILE is a form description, binary (TPF0) or text. OUT - is standard output.\n";

struct TArgs {
  std::string Command;
  std::string Input;
  std::optional<std::string> Output;
};

// The arguments, or what is wrong with them.
std::pair<std::optional<TArgs>, std::string> Parse(int argc, char** argv) {
  TArgs args;
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o") {
      if (args.Output) return {std::nullopt, "-o given twice"};
      if (i + 1 >= argc) return {std::nullopt, "-o needs a file name"};
      args.Output = argv[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return {std::nullopt, "unknown option '" + a + "'"};
    } else {
      plain.push_back(a);
    }
  }
  if (plain.empty()) return {std::nullopt, "no command given"};
  args.Command = plain[0];
  if (args.Command != "to-text" && args.Command != "to-binary" && args.Command != "check")
    return {std::nullopt, "unknown command '" + args.Command + "'"};
  if (plain.size() < 2) return {std::nullopt, args.Command + " needs a FILE"};
  if (plain.size() > 2) return {std::nullopt, "one FILE only; '" + plain[2] + "' is one too many"};
  args.Input = plain[1];
  if (args.Command == "to-binary" && !args.Output)
    return {std::nullopt, "to-binary needs -o OUT (a binary stream is not for a terminal)"};
  if (args.Command == "check" && args.Output) return {std::nullopt, "check writes no file (-o)"};
  return {args, ""};
}

void Write(const std::optional<std::string>& output, const void* data, std::size_t size) {
  if (!output || *output == "-")
    kelo::form::WriteStandardOutput(data, size);
  else
    kelo::form::WriteOutputFile(*output, data, size);
}

int Run(const TArgs& args) {
  tk::TFormNode root = kelo::form::ParseForm(kelo::form::ReadInputFile(args.Input));
  if (args.Command == "to-text") {
    const std::string text = tk::WriteTextForm(root);
    Write(args.Output, text.data(), text.size());
  } else if (args.Command == "to-binary") {
    const std::vector<std::uint8_t> bytes = kelo::form::ToBinary(root);
    Write(args.Output, bytes.data(), bytes.size());
  } else {
    tk::TClassRegistry classes;
    tk::RegisterStockClasses(classes);
    classes.Register(kelo::TKeloSpinEdit::StaticClass());
    const std::string rootClass = root.ClassName;
    const kelo::form::TCheckResult r = kelo::form::CheckForm(std::move(root), classes);
    std::string line = args.Input + ": ok, " + std::to_string(r.Components) + " components, " +
                       std::to_string(r.Properties) + " properties";
    if (r.RootCheckedAsForm) line += " (" + rootClass + " checked as TForm)";
    line = kelo::form::EscapeForMessage(line) + "\n";
    Write(std::nullopt, line.data(), line.size());
  }
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) must fail the write, not kill the program before it can
  // remove its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsageText, stdout);
    return std::fflush(stdout) == 0 ? kOk : kInvalid;
  }
  const auto [args, problem] = Parse(argc, argv);
  if (!args) {
    std::fprintf(stderr, "kelo-form: %s\n%s", kelo::form::EscapeForMessage(problem).c_str(),
                 kUsageText);
    return kUsage;
  }
  std::string message;
  try {
    return Run(*args);
  } catch (const kelo::form::EFileError& e) {
    message = e.what();
  } catch (const std::exception& e) {
    // What the reader and writer say names places in the input, not the input.
    message = args->Input + ": " + e.what();
  }
  std::fprintf(stderr, "kelo-form: %s\n", kelo::form::EscapeForMessage(message).c_str());
  return kInvalid;
}
