// The clipboard's text form: object blocks as the writer writes them, read back as blocks, with
// names that clash renamed (nested ones too) and text that is not blocks refused with the reader's
// message.

#include <gtest/gtest.h>

#include "ClipboardText.h"
#include "tk/core/Exceptions.h"
#include "tk/core/FormText.h"

using namespace kelo::designer;

namespace {

const char* kForm =
    "object Form1: TForm1\n"
    "  object Panel1: TPanel\n"
    "    Left = 8\n"
    "    object Label1: TLabel\n"
    "      Caption = 'x'\n"
    "    end\n"
    "  end\n"
    "  object Label2: TLabel\n"
    "  end\n"
    "end\n";

}  // namespace

TEST(ClipboardText, CopiesTheNamedBlocksWithWhatTheyHold) {
  tk::TFormNode form = tk::ReadTextForm(kForm);
  EXPECT_EQ(ComponentsText(form, {"Label2", "Panel1"}),
            "object Label2: TLabel\n"
            "end\n"
            "object Panel1: TPanel\n"
            "  Left = 8\n"
            "  object Label1: TLabel\n"
            "    Caption = 'x'\n"
            "  end\n"
            "end\n");
  EXPECT_EQ(ComponentsText(form, {"Nothing"}), "");
}

TEST(ClipboardText, PastedBlocksGetFreeNames) {
  const tk::TFormNode form = tk::ReadTextForm(kForm);
  std::vector<tk::TFormNode> blocks = ParseComponentsText(
      "object Panel1: TPanel\n  object Label1: TLabel\n  end\nend\n"
      "object Edit1: TEdit\nend\nobject Label3: TLabel\nend");
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(RenameClashes(form, blocks), (std::vector<std::string>{"Panel2", "Edit1", "Label4"}));
  // Label1 clashes with the form's; Label3 was free but is then taken by the third block, so the
  // nested one took Label3 first and the third block moved on.
  EXPECT_EQ(blocks[0].Children[0].Name, "Label3");
}

TEST(ClipboardText, TextThatIsNotBlocksIsRefused) {
  for (const char* text :
       {"", "hello", "Left = 3\n", "object A: TLabel\n", "object A: TLabel\nend\nend\n"})
    EXPECT_THROW(ParseComponentsText(text), tk::EReadError) << text;
}
