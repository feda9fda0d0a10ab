// kelo-form: converts form descriptions between the binary stream ("TPF0") and the text form,
// and checks them.
//
//   kelo-form to-text FILE [-o OUT]     the text form (on standard output without -o)
//   kelo-form to-binary FILE -o OUT     the binary stream
//   kelo-form check FILE                reads FILE with the toolkit's and the spin edit's classes
//
// FILE may be in either format; the formats describe themselves, so conversion needs no
// classes. Exit status: 0 done, 1 the input is not a valid form (or a file cannot be read or
// written), 2 wrong usage.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FormFile.h"
#include "KeloSpinEdit.h"
#include "tk/Application.h"
#include "tk/Exceptions.h"
#include "tk/FormText.h"

namespace {

constexpr int kOk = 0;
constexpr int kInvalid = 1;
constexpr int kUsage = 2;

void Usage(std::ostream& out) {
  out << "usage: kelo-form to-text FILE [-o OUT]\n"
         "       kelo-form to-binary FILE -o OUT\n"
         "       kelo-form check FILE\n"
         "FILE is a form description, binary (TPF0) or text.\n";
}

struct TArgs {
  std::string Command;
  std::string Input;
  std::optional<std::string> Output;
};

std::optional<TArgs> Parse(int argc, char** argv) {
  TArgs args;
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o") {
      if (i + 1 >= argc || args.Output) return std::nullopt;
      args.Output = argv[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return std::nullopt;
    } else {
      plain.push_back(a);
    }
  }
  if (plain.size() != 2) return std::nullopt;
  args.Command = plain[0];
  args.Input = plain[1];
  if (args.Command == "to-text") return args;
  if (args.Command == "to-binary" && args.Output) return args;
  if (args.Command == "check" && !args.Output) return args;
  return std::nullopt;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw tk::EStreamError("Cannot open file \"" + path + "\"");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) throw tk::EStreamError("Cannot read file \"" + path + "\"");
  return bytes;
}

void WriteFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) throw tk::EStreamError("Cannot write file \"" + path + "\"");
}

int Run(const TArgs& args) {
  const tk::TFormNode root = kelo::form::ParseForm(ReadFile(args.Input));
  if (args.Command == "to-text") {
    const std::string text = tk::WriteTextForm(root);
    if (args.Output)
      WriteFile(*args.Output, text.data(), text.size());
    else
      std::cout << text;
  } else if (args.Command == "to-binary") {
    const std::vector<std::uint8_t> bytes = kelo::form::ToBinary(root);
    WriteFile(*args.Output, bytes.data(), bytes.size());
  } else {
    tk::TClassRegistry classes;
    tk::RegisterStockClasses(classes);
    classes.Register(kelo::TKeloSpinEdit::StaticClass());
    const kelo::form::TCheckResult r = kelo::form::CheckForm(root, classes);
    std::cout << args.Input << ": ok, " << r.Components << " components, " << r.Properties
              << " properties";
    if (r.RootCheckedAsForm) std::cout << " (" << root.ClassName << " checked as TForm)";
    std::cout << "\n";
  }
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    Usage(std::cout);
    return kOk;
  }
  const std::optional<TArgs> args = Parse(argc, argv);
  if (!args) {
    Usage(std::cerr);
    return kUsage;
  }
  try {
    return Run(*args);
  } catch (const std::exception& e) {
    std::cerr << "kelo-form: " << args->Input << ": " << e.what() << "\n";
    return kInvalid;
  }
}
