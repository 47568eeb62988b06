// Building the window object tree from form texts: classes, properties and their setters,
// references resolved after the text, and the errors of bad texts.
#include <gtest/gtest.h>

#include "config/FormBuilder.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
// Turns the outcome of a build into a string the tests can compare: the message of a thrown
// EError, or "no error" when the text builds, so that an unexpected success shows up as a readable
// mismatch. The built tree is dropped at once. An exception of another type is not caught here and
// fails the calling test.
std::string ErrorOf(const std::string& text) {
  try {
    CreateFormFromText(text);
  } catch (const EError& e) {
    return e.Message();
  }
  return "no error";
}

// A form text with one control of `cls` whose body is `props`.
std::string WithControl(const std::string& cls, const std::string& props) {
  // The control is named Ctl, which is why the expected messages of property errors start with
  // "Ctl.". The properties go in as they stand, separated by line breaks and without indentation.
  // They need no line break at their end, since one is added before the control's own end line.
  return "object MainWindow: TfmQvConfigWindow\n  object Ctl: " + cls + "\n" + props +
         "\n  end\nend\n";
}

// Both steps throw on a mismatch instead of giving a bad reference: at(0) when the root has no
// child, and the cast when the child's description is of another type. The reference points into
// the tree, so the root must outlive it.
template <typename T>
T& Only(TControlDesc& root) {
  return dynamic_cast<T&>(*root.Children.at(0));
}

// Two upper-case digits per byte, high half first, so the bytes FF D8 become "FFD8".
std::string Hex(std::string_view bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    // The cast to uint8_t is needed because char may be signed: the byte FF would then be -1, and
    // the shift would give a negative index instead of 15.
    out += digits[uint8_t(c) >> 4];
    out += digits[uint8_t(c) & 15];
  }
  return out;
}

// Puts a four-byte count, lowest byte first, before the data: a count of 4 becomes 04 00 00 00.
// The count is passed apart from the data so that the error cases can give one that does not match
// the bytes that follow.
std::string Counted(const std::string& data, uint32_t count) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += char(uint8_t(count >> (8 * i)));
  return s + data;
}

// Writes a picture value as the form text holds it: one byte with the length of the graphic
// class's name, the name, then the stored bytes, all as hex digits in braces. For TBitmap the
// length byte is 07. A single byte holds the length, so the name may have at most 255 characters.
std::string PictureData(const std::string& cls, const std::string& stored) {
  return "{" + Hex(std::string(1, char(cls.size())) + cls + stored) + "}";
}
} // namespace

TEST(FormBuilder, TheRegistryHoldsTheNineteenClassesWithoutRegardToCase) {
  EXPECT_EQ(FormClasses().size(), 19u);
  // This one is an ASSERT because the next line reads through the pointer, and a null would end
  // the whole test run instead of failing one test.
  ASSERT_NE(FindFormClass("tfmqvconfigwindow"), nullptr);
  EXPECT_EQ(FindFormClass("tfmqvconfigwindow")->Class, TFormClass::ConfigWindow);
  EXPECT_EQ(FindFormClass("TQVTHUMBNAIL2")->Class, TFormClass::QvThumbnail2);
  EXPECT_EQ(FindFormClass("TListView"), nullptr);
  // Creating a control from each row's class must give a description that carries the same class,
  // so a class added to the table without its creation is caught here, with the row's name in the
  // message.
  for (const TFormClassInfo& info : FormClasses())
    EXPECT_EQ(CreateControl(info.Class)->Class, info.Class) << info.Name;
}

// Takes the whole path from a project file to a tree: load the file, find the form by name,
// prepare its text and build from the result. The expected values are those of the sample file, so
// a change to that file has to be matched here.
TEST(FormBuilder, TheSampleMainWindowBuilds) {
  TQvForms forms;
  forms.LoadFromFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/ui.qvu");
  std::unique_ptr<TControlDesc> root =
      TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.FindForm("MainWindow")));
  auto& w = dynamic_cast<TWindowDesc&>(*root);
  EXPECT_EQ(w.Class, TFormClass::ConfigWindow);
  // The preparation writes the root class as TfmQvConfigWindow, as its own tests expect. The
  // capital O here therefore shows that ClassName takes the registered spelling and not that of
  // the text.
  EXPECT_EQ(w.ClassName, "TfmQvCOnfigWindow");
  EXPECT_EQ(w.Name, "MainWindow");
  EXPECT_EQ(w.Caption, "<ScreensaverName>");
  EXPECT_EQ(w.ClientWidth, 560);
  EXPECT_EQ(w.Width, 339); // the class's own design; the text sets the client size
  EXPECT_EQ(w.Font.Name, "Tahoma");
  EXPECT_EQ(w.Font.Charset, 0);
  // Taken out by the preparation: the frame settings keep the class's values; the form
  // parent's own say how the frame is fitted.
  EXPECT_EQ(w.BorderStyle, fbsSizeable);
  EXPECT_TRUE(w.NoFrame);
  EXPECT_TRUE(w.Visible);

  std::vector<std::string> names;
  for (const TControlDesc* c : w.Components) names.push_back(c->Name);
  // Components keeps the order of the text, and the checks below pick controls by their place in
  // this list: 0 is the background, 2 the product label and 8 to 15 the labels over the buttons.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "imgBackground", "Preview", "lblProduct", "lblPublisher", "lblSettings",
                       "lblWallpaper", "lblPictures", "lblWebsite", "btnPrevious",
                       "btnFullScreen", "btnNext", "btnSettings", "btnWallpaper", "btnPictures",
                       "btnWebsite", "btnClose"}));
  auto& background = dynamic_cast<TImageDesc&>(*w.Components[0]);
  EXPECT_EQ(background.Picture.GraphicClass, "TJPEGImage");
  // A JPEG file starts with the bytes FF D8. Finding them at the very start shows that the graphic
  // class's name and the byte count before the file are not part of Data.
  EXPECT_EQ(background.Picture.Data.substr(0, 2), "\xFF\xD8");
  auto& product = dynamic_cast<TLabelDesc&>(*w.Components[2]);
  EXPECT_EQ(product.Caption, "<ScreensaverName>");
  // Style is a set held as bits, so equality means bold and no other style.
  EXPECT_EQ(product.Font.Style, uint32_t(fsBold));
  // A negative height is that of the characters without the internal leading, as Windows fonts
  // take it; a positive one would be the height of the whole cell.
  EXPECT_EQ(product.Font.Height, -20);
  EXPECT_EQ(product.Font.Color, clWhite);
  EXPECT_FALSE(product.ParentFont);
  EXPECT_TRUE(product.Transparent);
  // The bound labels over the painted buttons: empty, transparent, a hand and a hint each.
  for (size_t i = 8; i < w.Components.size(); ++i) {
    auto& label = dynamic_cast<TLabelDesc&>(*w.Components[i]);
    EXPECT_EQ(label.Caption, "") << label.Name;
    EXPECT_TRUE(label.Transparent) << label.Name;
    EXPECT_EQ(label.Cursor, crHandPoint) << label.Name;
    EXPECT_TRUE(label.ShowHint) << label.Name;
    EXPECT_FALSE(label.Hint.empty()) << label.Name;
    EXPECT_EQ(label.Tag, 3) << label.Name;
  }
  EXPECT_EQ(w.Components[1]->Class, TFormClass::QvPreview);
  EXPECT_EQ(w.Components[1]->Width, 320);
}

TEST(FormBuilder, TheSampleThumbnailWindowBuilds) {
  TQvForms forms;
  forms.LoadFromFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/ui.qvu");
  std::unique_ptr<TControlDesc> root = TQvForms::CreateFormFromText(
      TQvForms::PrepareFormText(forms.FindForm("ThumbnailWindow")));
  auto& w = dynamic_cast<TWindowDesc&>(*root);
  EXPECT_TRUE(w.ShowButtons);
  EXPECT_FALSE(w.NoFrame);
  // Stops the test when the count is wrong, because the lines below index up to 3 without a check
  // of their own.
  ASSERT_EQ(w.Components.size(), 4u);
  auto& grid = dynamic_cast<TThumbnailDesc&>(*w.Components[1]);
  EXPECT_TRUE(grid.ShowCheckBox);
  EXPECT_TRUE(grid.ShowTitle);
  EXPECT_EQ(grid.ScrollBars, ssVertical);
  // The parent is the window object itself, compared by address, not a copy of it or its name.
  EXPECT_EQ(grid.Parent, &w);
  EXPECT_EQ(w.Components[2]->Caption, "Preview");
  EXPECT_EQ(w.Components[3]->Caption, "Close");
  EXPECT_EQ(w.Components[3]->TabOrder, 2);
}

TEST(FormBuilder, NestingPlacesChildrenInsideTheirParents) {
  std::unique_ptr<TControlDesc> root = CreateFormFromText(
      "object W: TForm\n"
      "  object Pages: TPageControl\n"
      "    ActivePage = Sheet2\n"
      "    object Sheet1: TTabSheet\n"
      "      Caption = 'One'\n"
      "      object Inner: TLabel\n"
      "        Caption = '<ScreensaverName>'\n"
      "      end\n"
      "    end\n"
      "    object Sheet2: TTabSheet\n"
      "    end\n"
      "  end\n"
      "  object TTimer\n"
      "    Interval = 50\n"
      "    Left = 8\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(root->Class, TFormClass::Form);
  // Components of the root is a flat list of the controls at every depth, in the order their
  // object lines stand in the text: Pages, Sheet1, Inner, Sheet2 and the timer. The nesting itself
  // is kept in Parent and Children.
  ASSERT_EQ(root->Components.size(), 5u);
  auto& pages = dynamic_cast<TPageControlDesc&>(*root->Components[0]);
  EXPECT_EQ(pages.ActivePage, root->Components[3]); // named before it existed
  // Inner belongs to Sheet1, the object that was open when it was read, and not to the page
  // control or the form.
  EXPECT_EQ(root->Components[2]->Parent, root->Components[1]);
  EXPECT_EQ(root->Components[2]->Caption, "<ScreensaverName>");
  auto& timer = dynamic_cast<TTimerDesc&>(*root->Components[4]);
  // An object line with a class alone is accepted, and the object's name stays empty.
  EXPECT_EQ(timer.Name, "");
  EXPECT_EQ(timer.Interval, 50);
  EXPECT_FALSE(IsWindowedClass(TFormClass::Timer));
  EXPECT_FALSE(IsWindowedClass(TFormClass::Label));
  EXPECT_TRUE(IsWindowedClass(TFormClass::TabSheet));
}

TEST(FormBuilder, ReferencesAreResolvedAfterTheWholeText) {
  // Builds a form whose ActiveControl is the given word and returns the name of the control it was
  // resolved to, or "none". A name is returned and not the pointer, because the tree is freed when
  // the lambda ends.
  auto activeOf = [](const std::string& name) {
    std::unique_ptr<TControlDesc> root = CreateFormFromText(
        "object W: TfmQvConfigWindow\n  ActiveControl = " + name +
        "\n  object Lbl: TLabel\n    FocusControl = Edit1\n  end\n"
        "  object Edit1: TEdit\n  end\nend\n");
    auto& w = dynamic_cast<TWindowDesc&>(*root);
    // Checked on each call: the label names Edit1 before Edit1 is declared, so its reference can
    // only be filled in once the later object exists. A bad ActiveControl must not disturb this
    // one.
    EXPECT_EQ(dynamic_cast<TLabelDesc&>(*w.Components[0]).FocusControl, w.Components[1]);
    return w.ActiveControl ? w.ActiveControl->Name : std::string("none");
  };
  // Names are matched without regard to letter case.
  EXPECT_EQ(activeOf("edit1"), "Edit1");
  EXPECT_EQ(activeOf("Lbl"), "none"); // a label cannot take the focus
  // A name that no object has leaves the reference null and raises no error, just as nil does.
  EXPECT_EQ(activeOf("Missing"), "none");
  EXPECT_EQ(activeOf("nil"), "none");
}

TEST(FormBuilder, SettersOfTheClasses) {
  // Down is only taken while AllowDown holds, in text order; clearing AllowDown clears Down.
  auto button = [](const std::string& props) {
    std::unique_ptr<TControlDesc> root = CreateFormFromText(WithControl("TMyButton", props));
    return Only<TMyButtonDesc>(*root).Down;
  };
  // Down comes first here, while AllowDown is still False, so it is refused. The later AllowDown
  // does not bring it back.
  EXPECT_FALSE(button("Down = True\nAllowDown = True"));
  EXPECT_TRUE(button("AllowDown = True\nDown = True"));
  EXPECT_FALSE(button("AllowDown = True\nDown = True\nAllowDown = False"));

  std::unique_ptr<TControlDesc> root = CreateFormFromText(WithControl(
      "TQvThumbnail2", "MultiRows = False\nColCount = 0\nRowCount = 1000000\n"
                       "Options = [goFixedVertLine, goRowSelect]\nPictureWidth = 120"));
  auto& grid = Only<TThumbnailDesc>(*root);
  // The text never sets ScrollBars: turning MultiRows off is what makes the grid scroll sideways.
  EXPECT_EQ(grid.ScrollBars, ssHorizontal);
  // A column count of 0 is raised to 1 without an error, whereas the large row count below is
  // taken as it stands.
  EXPECT_EQ(grid.ColCount, 1);
  EXPECT_EQ(grid.RowCount, 1000000);
  // The set in the text replaces the former options as a whole. Equality would fail if one of the
  // class's own options were still there.
  EXPECT_EQ(grid.Options, uint32_t(goFixedVertLine | goRowSelect));
  EXPECT_EQ(grid.PictureWidth, 120);
  // Not set in the text, so this is the class's own value: setting PictureWidth does not adjust
  // the height.
  EXPECT_EQ(grid.PictureHeight, 60);

  // Font and colour: the control's own once changed; the same colour changes nothing.
  root = CreateFormFromText(WithControl("TLabel", "Color = clWindow\nFont.Name = 'Arial'"));
  // clWindow is the colour the label already has, so the setter sees no change and the label goes
  // on following its parent. The new font name is a change and ends ParentFont.
  EXPECT_TRUE(Only<TLabelDesc>(*root).ParentColor);
  EXPECT_FALSE(Only<TLabelDesc>(*root).ParentFont);
  // Class, property and constant names are all written in another letter case here and must still
  // be found. The order counts too: the font lines come before ParentFont = True, so the last line
  // decides whether the parent's font is followed.
  root = CreateFormFromText(WithControl("tlabel", "COLOR = $0000FF\nfont.style = [FSBOLD]\n"
                                                  "Font.Name = ''\nParentFont = True"));
  // Colours are stored with red in the lowest byte, so $0000FF is pure red.
  EXPECT_EQ(Only<TLabelDesc>(*root).Color, 0x0000FF);
  EXPECT_FALSE(Only<TLabelDesc>(*root).ParentColor);
  // The empty name in the text does not end up in the font; a usable font name is still there.
  EXPECT_EQ(Only<TLabelDesc>(*root).Font.Name, "MS Sans Serif");
  EXPECT_TRUE(Only<TLabelDesc>(*root).ParentFont);

  // A memo's Text is its lines; its Lines.Strings replace them.
  root = CreateFormFromText(WithControl("TMyMemo", "Text = 'a'#13#10'b'"));
  // Each line is given back with a line break after it, the last one too, so a text of two lines
  // without a final break comes back with one.
  EXPECT_EQ(Only<TEditDesc>(*root).MemoText(), "a\r\nb\r\n");
  root = CreateFormFromText(WithControl("TMyMemo", "Lines.Strings = (\n'x'\n'y' + 'z')"));
  // Items of the list are separated by blanks or line breaks alone, while a plus sign joins two
  // strings into one item. Three strings therefore make two lines.
  EXPECT_EQ(Only<TEditDesc>(*root).Lines, (std::vector<std::string>{"x", "yz"}));
  // Strings take #n codes as the player's single-byte characters.
  root = CreateFormFromText(WithControl("TEdit", "Text = 'caf'#233#8364\nPasswordChar = '*'"));
  // Code 233 becomes the byte E9. Code 8364 is the euro sign, which does not fit in a byte as a
  // number but has the place 80 in Windows code page 1252.
  EXPECT_EQ(Only<TEditDesc>(*root).Text, "caf\xe9\x80");
  EXPECT_EQ(Only<TEditDesc>(*root).PasswordChar, '*');

  root = CreateFormFromText(WithControl("TCheckBox", "Checked = True"));
  // Checked has no field of its own in this check: setting it to True shows up as the state
  // cbChecked.
  EXPECT_EQ(Only<TCheckBoxDesc>(*root).State, cbChecked);
  root = CreateFormFromText(WithControl("TMyShape", "Brush.Color = clNavy\nPen.Width = 3\n"
                                                    "Shape = stCircle\nAnchors = [akRight]"));
  // Navy is half-bright blue. As blue is the highest of the three bytes, the value is 800000 and
  // not 000080.
  EXPECT_EQ(Only<TShapeDesc>(*root).BrushColor, 0x800000);
  EXPECT_EQ(Only<TShapeDesc>(*root).PenWidth, 3);
  EXPECT_EQ(Only<TShapeDesc>(*root).Shape, stCircle);
  // Right alone: an anchor set before the text was read does not survive the assignment of a new
  // set.
  EXPECT_EQ(Only<TShapeDesc>(*root).Anchors, uint32_t(akRight));

  // A form's client size and outer size: the later one holds.
  root = CreateFormFromText("object W: TForm\n  ClientWidth = 200\n  Width = 300\n"
                            "  ClientHeight = 100\nend\n");
  auto& w = dynamic_cast<TWindowDesc&>(*root);
  // -1 means that no client size is set. Width came after ClientWidth and cleared it, while no
  // Height followed ClientHeight, so that one stays at 100. Without the clearing, both widths
  // would claim to hold.
  EXPECT_EQ(w.ClientWidth, -1);
  EXPECT_EQ(w.Width, 300);
  EXPECT_EQ(w.ClientHeight, 100);
  // The event line is accepted here although its handler is in lower case. On a plain TForm the
  // same line is an invalid value, as the error cases below show.
  root = CreateFormFromText("object W: TfmQvConfigWindow\n  NoFrame = True\n  Sizeable = True\n"
                            "  ShowButtons = True\n  OnShow = formshow\nend\n");
  auto& cw = dynamic_cast<TWindowDesc&>(*root);
  EXPECT_TRUE(cw.NoFrame && cw.Sizeable && cw.ShowButtons && !cw.MaximizeOnShow);
  // The text has no Caption line, so this is the class's own caption, and the height below is
  // likewise the class's own.
  EXPECT_EQ(cw.Caption, "fmQvCOnfigWindow");
  EXPECT_EQ(cw.Height, 478);
}

TEST(FormBuilder, PicturesKeepTheirStoredFiles) {
  // Only the first bytes look like a JPEG file; the rest is plain text. That is enough because
  // building keeps the stored bytes and does not decode the picture.
  std::string jpeg = "\xFF\xD8\xFF\xE0 jpeg file";
  std::unique_ptr<TControlDesc> root = CreateFormFromText(WithControl(
      "TImage", "Picture.Data = " + PictureData("TJPEGImage", Counted(jpeg, uint32_t(jpeg.size())))));
  EXPECT_EQ(Only<TImageDesc>(*root).Picture.GraphicClass, "TJPEGImage");
  EXPECT_EQ(Only<TImageDesc>(*root).Picture.Data, jpeg);

  // Three stored forms at once: a file with its count, a count of 0 with nothing after it, and an
  // unknown graphic class whose bytes hold no count. None of them may raise an error, and the last
  // two must leave an empty picture.
  root = CreateFormFromText(WithControl(
      "TMyButton", "ButtonUp.Data = " + PictureData("TBitmap", Counted("BM..", 4)) +
                       "\nButtonOver.Data = " + PictureData("TBitmap", Counted("", 0)) +
                       "\nButtonDown.Data = " + PictureData("TMetafile", "whatever")));
  auto& b = Only<TMyButtonDesc>(*root);
  EXPECT_EQ(b.ButtonUp.Data, "BM..");
  EXPECT_TRUE(b.ButtonOver.Empty());
  EXPECT_TRUE(b.ButtonDown.Empty()); // a class the player does not know: no picture
  // A Glyph holds a bitmap without the class name in front, so its value starts directly with the
  // byte count. PictureData would put a name there that this property does not expect.
  root = CreateFormFromText(
      WithControl("TBitBtn", "Glyph.Data = {" + Hex(Counted("BMxy", 4)) + "}\nKind = bkOK"));
  EXPECT_EQ(Only<TButtonDesc>(*root).Glyph.Data, "BMxy");
  EXPECT_EQ(Only<TButtonDesc>(*root).Kind, bkOK);
}

// Errors in a property carry the path to it, "Error reading object.property: reason"; an object
// without a name is given by its class, as in TTimer.Interval. Errors in classes, object names and
// syntax stand without that path. The wording is compared in full, so a changed message has to be
// changed here too.
TEST(FormBuilder, ErrorsOfBadTexts) {
  // Several cases sit just past a limit. 3000000000 exceeds the largest signed 32-bit number,
  // 2147483647; a Charset of 256 is one more than a byte holds; 2 fixed columns out of 2 leave
  // none to scroll. In the picture cases the data ends too early: a count of 3 before two bytes, a
  // count of 0xFFFFFFFF before none, and a name length of 0A, ten characters, followed by only
  // four.
  struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"object W: TfmForm\nend", "Class TfmForm not found"},
      {WithControl("TListView", ""), "Class TListView not found"},
      {"object W: TForm\n  Foo = 1\nend", "Error reading W.Foo: Property Foo does not exist"},
      {WithControl("TLabel", "Font.Size = 8"),
       "Error reading Ctl.Font.Size: Property Size does not exist"},
      {WithControl("TLabel", "Bar.Size = 8"),
       "Error reading Ctl.Bar.Size: Property Bar does not exist"},
      {WithControl("TButton", "Color = clRed"),
       "Error reading Ctl.Color: Property Color does not exist"},
      {WithControl("TLabel", "Left = 'x'"), "Error reading Ctl.Left: Invalid property value"},
      {WithControl("TLabel", "Left = 3000000000"),
       "Error reading Ctl.Left: Invalid property value"},
      {WithControl("TLabel", "Visible = 1"), "Error reading Ctl.Visible: Invalid property value"},
      {WithControl("TLabel", "Caption = Hello"),
       "Error reading Ctl.Caption: Invalid property value"},
      {WithControl("TLabel", "Color = clPink"), "Error reading Ctl.Color: Invalid property value"},
      {WithControl("TLabel", "Font.Style = [fsBold, fsWide]"),
       "Error reading Ctl.Font.Style: Invalid property value"},
      {WithControl("TLabel", "Font.Charset = 256"),
       "Error reading Ctl.Font.Charset: Invalid property value"},
      {WithControl("TLabel", "Align = alMiddle"),
       "Error reading Ctl.Align: Invalid property value"},
      {WithControl("TEdit", "PasswordChar = '**'"),
       "Error reading Ctl.PasswordChar: Invalid property value"},
      {WithControl("TMyMemo", "Lines.Strings = ('a' 1)"),
       "Error reading Ctl.Lines.Strings: Invalid property value"},
      {WithControl("TLabel", "OnClick = LabelClick"),
       "Error reading Ctl.OnClick: Invalid property value"},
      {WithControl("TLabel", "OnTimer = FormShow"),
       "Error reading Ctl.OnTimer: Property OnTimer does not exist"},
      {"object W: TForm\n  OnShow = FormShow\nend",
       "Error reading W.OnShow: Invalid property value"},
      {"object W: TForm\n  object TTimer\n    Interval = -1\n  end\nend",
       "Error reading TTimer.Interval: Invalid property value"},
      {WithControl("TQvThumbnail2", "ColCount = 2\nFixedCols = 2"),
       "Error reading Ctl.FixedCols: Fixed column count must be less than column count"},
      {WithControl("TQvThumbnail2", "FixedRows = -1"),
       "Error reading Ctl.FixedRows: Grid index out of range"},
      {WithControl("TImage", "Picture.Data = {}"),
       "Error reading Ctl.Picture.Data: Stream read error"},
      {WithControl("TImage", "Picture.Data = " + PictureData("TBitmap", Counted("BM", 3))),
       "Error reading Ctl.Picture.Data: Stream read error"},
      {WithControl("TImage", "Picture.Data = " + PictureData("TJPEGImage", Counted("", 0xFFFFFFFFu))),
       "Error reading Ctl.Picture.Data: Stream read error"},
      {WithControl("TImage", "Picture.Data = {0A54424974}"),
       "Error reading Ctl.Picture.Data: Stream read error"},
      {WithControl("TImage", "Picture.Data = 5"),
       "Error reading Ctl.Picture.Data: Invalid property value"},
      {"object W: TForm\n  object A: TLabel\n  end\n  object a: TEdit\n  end\nend",
       "A component named a already exists"},
      {"object W: TForm\n  object A.B: TLabel\n  end\nend",
       "'A.B' is not a valid component name"},
      {"object W: TForm\n  inherited A: TLabel\n  end\nend", "Ancestor for 'A' not found"},
      {"object W: TForm\n  Left = =\nend", "Invalid property value on line 2"},
  };
  // The form text is printed with a failure, since the cases have no names and many share the same
  // message.
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

TEST(FormBuilder, PropertyTablesNameWhatFormTextsSet) {
  // Compares with exact letter case, so the names below must be spelled as the table spells them,
  // unlike names in a form text.
  auto has = [](TFormClass c, const char* name) {
    for (const std::string& n : FormPropertyNames(c))
      if (n == name) return true;
    return false;
  };
  EXPECT_TRUE(has(TFormClass::ConfigWindow, "MaximizeOnShow"));
  // The plain form lacks this property, so the table of the config window is larger than that of
  // the form it resembles.
  EXPECT_FALSE(has(TFormClass::Form, "MaximizeOnShow"));
  // Properties of a part are listed under their full dotted path, as one name.
  EXPECT_TRUE(has(TFormClass::QvPreview, "Picture.Data"));
  EXPECT_TRUE(has(TFormClass::MyButton, "OnMousePressed"));
  EXPECT_TRUE(has(TFormClass::MyShape, "OnClick"));
  EXPECT_FALSE(has(TFormClass::Shape, "OnClick"));
  EXPECT_TRUE(has(TFormClass::Timer, "OnTimer"));
  EXPECT_FALSE(has(TFormClass::Timer, "Caption"));
}

TEST(FormBuilder, AFormOfTooManyObjectsIsRefused) {
  // Each label also refers to L0, so the number of references to resolve after the text grows with
  // the number of objects, and the limit bounds both.
  auto form = [](size_t objects) {
    std::string text = "object W: TForm\n";
    for (size_t i = 0; i < objects; ++i)
      text += "  object L" + std::to_string(i) + ": TLabel\n    FocusControl = L0\n  end\n";
    return text + "end\n";
  };
  // Exactly the limit still builds. The root is not among its own Components, so it does not use
  // up a place.
  EXPECT_EQ(CreateFormFromText(form(MaxFormObjects))->Components.size(), MaxFormObjects);
  // Ten times the number in the message, so the refusal is tested well beyond the limit and not
  // only at its edge.
  EXPECT_EQ(ErrorOf(form(100000)), "A form holds at most 10000 objects");
}

// The two windows of a typical project, written as the designer writes them: a frameless main
// window whose surface is a background picture with transparent labels over its painted
// buttons, and a thumbnail window.
TEST(FormBuilder, ATypicalProjectsWindows) {
  std::string jpeg = "\xFF\xD8\xFF\xE0\x00\x10JFIF";
  // The length byte 0A is ten, the number of letters in TJPEGImage. The digits are built once here
  // and then cut in two below, because the designer breaks long data over several lines.
  std::string hex = Hex(std::string(1, '\x0A') + "TJPEGImage" + Counted(jpeg, uint32_t(jpeg.size())));
  // This text cannot be built as it stands: TfmForm is no registered class, as the error cases
  // show. The preparation replaces it and takes out the event lines and the frame settings, so the
  // build below depends on that step coming first.
  std::string main =
      "object MainWindow: TfmForm\r\n"
      "  Left = 318\r\n"
      "  Top = 164\r\n"
      "  BorderIcons = []\r\n"
      "  BorderStyle = bsNone\r\n"
      "  Caption = '<ScreensaverName>'\r\n"
      "  ClientHeight = 371\r\n"
      "  ClientWidth = 500\r\n"
      "  Color = clBtnFace\r\n"
      "  Font.Charset = DEFAULT_CHARSET\r\n"
      "  Font.Color = clWindowText\r\n"
      "  Font.Height = -11\r\n"
      "  Font.Name = 'MS Sans Serif'\r\n"
      "  Font.Style = []\r\n"
      "  OldCreateOrder = False\r\n"
      "  Position = poScreenCenter\r\n"
      "  Visible = True\r\n"
      "  OnMouseDown = BindResizer\r\n"
      "  OnShow = FormShow\r\n"
      "  PixelsPerInch = 96\r\n"
      "  TextHeight = 13\r\n"
      "  Sizeable = False\r\n"
      "  NoFrame = True\r\n"
      "  MaximizeButton = False\r\n"
      "  MinimizeButton = False\r\n"
      "  ShowButtons = False\r\n"
      "  MaximizeOnShow = False\r\n"
      "  object Image1: TImage\r\n"
      "    Tag = 3\r\n"
      "    Left = 0\r\n"
      "    Top = 0\r\n"
      "    Width = 500\r\n"
      "    Height = 371\r\n"
      "    Align = alClient\r\n"
      "    AutoSize = True\r\n"
      "    Picture.Data = {\r\n"
      "      " + hex.substr(0, 32) + "\r\n"
      "      " + hex.substr(32) + "}\r\n"
      "    OnMouseDown = BindResizer\r\n"
      "  end\r\n"
      "  object Label9: TLabel\r\n"
      "    Tag = 3\r\n"
      "    Left = 410\r\n"
      "    Top = 340\r\n"
      "    Width = 80\r\n"
      "    Height = 17\r\n"
      "    Cursor = crHandPoint\r\n"
      "    Hint = 'Visit our website'\r\n"
      "    AutoSize = False\r\n"
      "    ParentShowHint = False\r\n"
      "    ShowHint = True\r\n"
      "    Transparent = True\r\n"
      "    OnMouseDown = BindResizer\r\n"
      "  end\r\n"
      "  object QvPreview1: TQvPreview\r\n"
      "    Tag = 3\r\n"
      "    Left = 40\r\n"
      "    Top = 60\r\n"
      "    Width = 240\r\n"
      "    Height = 180\r\n"
      "    Cursor = crHandPoint\r\n"
      "    Stretch = True\r\n"
      "    OnMouseDown = BindResizer\r\n"
      "  end\r\n"
      "  object lblName: TLabel\r\n"
      "    Tag = 3\r\n"
      "    Left = 40\r\n"
      "    Top = 20\r\n"
      "    Width = 159\r\n"
      "    Height = 19\r\n"
      "    Caption = '<ScreensaverName>'\r\n"
      "    Font.Charset = ANSI_CHARSET\r\n"
      "    Font.Color = 16109504\r\n"
      "    Font.Height = -16\r\n"
      "    Font.Name = 'Arial'\r\n"
      "    Font.Style = [fsBold, fsItalic]\r\n"
      "    ParentFont = False\r\n"
      "    Transparent = True\r\n"
      "  end\r\n"
      "  object tmrDelete: TTimer\r\n"
      "    Interval = 10\r\n"
      "    OnTimer = tmrDeleteTimer\r\n"
      "    Left = 8\r\n"
      "    Top = 8\r\n"
      "  end\r\n"
      "end\r\n";
  TQvForms forms;
  TQvForm& form = forms.AddForm(main, "");
  std::unique_ptr<TControlDesc> root =
      TQvForms::CreateFormFromText(TQvForms::PrepareFormText(form));
  auto& w = dynamic_cast<TWindowDesc&>(*root);
  EXPECT_TRUE(w.NoFrame);
  EXPECT_EQ(w.Position, poScreenCenter);
  EXPECT_EQ(w.BorderStyle, fbsSizeable); // the text's bsNone was taken out
  // The four controls and the timer, in the order of the text. The timer counts as a component
  // like the others.
  ASSERT_EQ(w.Components.size(), 5u);
  auto& image = dynamic_cast<TImageDesc&>(*w.Components[0]);
  EXPECT_EQ(image.Align, alClient);
  // The 32 digits on the first line and the rest on the second read back as one run of bytes: the
  // line break and the indentation inside the braces are skipped.
  EXPECT_EQ(image.Picture.Data, jpeg);
  auto& link = dynamic_cast<TLabelDesc&>(*w.Components[1]);
  EXPECT_TRUE(link.ShowHint);
  EXPECT_FALSE(link.ParentShowHint);
  EXPECT_EQ(link.Hint, "Visit our website");
  // A label without a Caption line has an empty caption; it does not take its name, Label9, as its
  // text.
  EXPECT_EQ(link.Caption, "");
  EXPECT_EQ(w.Components[2]->Class, TFormClass::QvPreview);
  auto& name = dynamic_cast<TLabelDesc&>(*w.Components[3]);
  EXPECT_EQ(name.Font.Style, uint32_t(fsBold | fsItalic));
  // A colour may be given as a plain decimal number as well as by name or in hex.
  EXPECT_EQ(name.Font.Color, 16109504);
  // The timer keeps its interval although its OnTimer line was taken out by the preparation.
  EXPECT_EQ(dynamic_cast<TTimerDesc&>(*w.Components[4]).Interval, 10);

  std::string thumbs =
      "object ThumbnailWindow: TfmForm\r\n"
      "  Left = 250\r\n"
      "  Top = 150\r\n"
      "  Width = 520\r\n"
      "  Height = 420\r\n"
      "  Caption = 'Pictures of <ScreensaverName>'\r\n"
      "  Color = clBtnFace\r\n"
      "  OnShow = FormShow\r\n"
      "  PixelsPerInch = 96\r\n"
      "  TextHeight = 13\r\n"
      "  Sizeable = True\r\n"
      "  ShowButtons = True\r\n"
      "  object QvThumbnail21: TQvThumbnail2\r\n"
      "    Tag = 3\r\n"
      "    Left = 8\r\n"
      "    Top = 8\r\n"
      "    Width = 496\r\n"
      "    Height = 330\r\n"
      "    Cursor = crHandPoint\r\n"
      "    ColCount = 4\r\n"
      "    Ctl3D = False\r\n"
      "    DefaultColWidth = 100\r\n"
      "    DefaultRowHeight = 80\r\n"
      "    DefaultDrawing = False\r\n"
      "    FixedCols = 0\r\n"
      "    FixedRows = 0\r\n"
      "    Options = [goFixedVertLine, goFixedHorzLine]\r\n"
      "    ParentCtl3D = False\r\n"
      "    ScrollBars = ssVertical\r\n"
      "    TabOrder = 0\r\n"
      "    PictureWidth = 80\r\n"
      "    PictureHeight = 60\r\n"
      "    ShowCheckBox = True\r\n"
      "    ShowTitle = False\r\n"
      "    MultiRows = True\r\n"
      "    OnMouseDown = BindResizer\r\n"
      "  end\r\n"
      "  object BitBtn1: TBitBtn\r\n"
      "    Tag = 3\r\n"
      "    Left = 320\r\n"
      "    Top = 350\r\n"
      "    Width = 90\r\n"
      "    Height = 25\r\n"
      "    Cursor = crHandPoint\r\n"
      "    Caption = 'Preview'\r\n"
      "    TabOrder = 1\r\n"
      "    OnMouseDown = BindResizer\r\n"
      "  end\r\n"
      "  object BitBtn2: TBitBtn\r\n"
      "    Tag = 3\r\n"
      "    Left = 414\r\n"
      "    Top = 350\r\n"
      "    Width = 90\r\n"
      "    Height = 25\r\n"
      "    Caption = 'Close'\r\n"
      "    TabOrder = 2\r\n"
      "  end\r\n"
      "end\r\n";
  TQvForm& thumbForm = forms.AddForm(thumbs, "");
  // Assigning the new tree frees the first one. The references w, image, link and name from above
  // point into it and must not be used from here on.
  root = TQvForms::CreateFormFromText(TQvForms::PrepareFormText(thumbForm));
  ASSERT_EQ(root->Components.size(), 3u);
  auto& grid = dynamic_cast<TThumbnailDesc&>(*root->Components[0]);
  EXPECT_FALSE(grid.Ctl3D);
  EXPECT_FALSE(grid.ParentCtl3D);
  EXPECT_EQ(grid.ColCount, 4);
  // The text sets ColCount before FixedCols, which must be less than the column count at the
  // moment it is set. With 4 columns, 0 is well inside.
  EXPECT_EQ(grid.FixedCols, 0);
  EXPECT_EQ(root->Components[2]->Caption, "Close");
  EXPECT_TRUE(dynamic_cast<TWindowDesc&>(*root).Sizeable);
}
