// Sharing and printing a deck: the deck picture's preview, the proxy sheets
// as a PDF file and on the printer, and the window program writing both from
// the command line without a window. PDF files are read back with poppler's
// tools, as a player's viewer reads them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "ImageFixtures.h"
#include "WindowFixture.h"
#include "app/ShareCommands.h"
#include "common/CodePage.h"
#include "gamedef/IniFile.h"
#include "ui/DeckPictureWindow.h"
#include "ui/PluginGUI.h"

namespace {

// The standard output of a shell command, and its exit status.
struct TRun {
  std::string out;
  int status = -1;
};

TRun Shell(const std::string& command) {
  TRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, read);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// "Pages: 3" and "Page size: 612 x 792 pts (letter)" of pdfinfo.
std::string PdfInfo(const std::string& file, const std::string& field) {
  std::istringstream lines(Shell("pdfinfo " + Quoted(file)).out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  }
  return {};
}

// The images the PDF holds as objects: each distinct one once, however many
// times the pages draw it.
std::size_t EmbeddedImages(const std::string& file) {
  std::istringstream lines(Shell("pdfimages -list " + Quoted(file)).out);
  std::set<std::string> objects;
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    if (++row <= 2) continue;  // the caption and its rule
    std::istringstream fields(line);
    std::string field;
    for (int i = 0; i < 11 && fields >> field; ++i) {
    }
    objects.insert(field);  // the object ID
  }
  return objects.size();
}

// Mini with pictures: Alpha and Delta share one, Gamma has its own, Beta none.
class ShareTest : public WindowTest {
 protected:
  ShareTest() {
    WriteZip(folder_.NativePath("Plugin/pics.zip"),
             {{"a.jpg", MakeJpeg(63, 88, {200, 40, 40})}, {"c.jpg", MakeJpeg(63, 88, {40, 40, 200})}});
    TIniFile(folder_.Path("Plugin/mini.ini")).WriteString(u"System", u"Image", u"pics.zip");
    folder_.Write("Plugin/cards.txt",
                  "[CardData1]\r\nNo=001\r\nName=Alpha\r\nCost=3\r\nImage=a.jpg\r\n"
                  "[CardData2]\r\nNo=002\r\nName=Beta\r\nCost=10\r\nText=<b>Swift</b> strike\r\n"
                  "[CardData3]\r\nNo=003\r\nName=Gamma\r\nCost=9\r\nImage=c.jpg\r\n"
                  "[CardData4]\r\nNo=004\r\nName=Delta\r\nCost=1\r\nImage=a.jpg\r\n");
  }

  // Main: 001 x3, 002 x2, 003 x3, 004; Side: 002. Ten copies in all.
  static void BuildDeck(TfmMain& window) {
    TPluginGUI& plugin = window.Plugin();
    for (int row : {0, 0, 0, 1, 1, 2, 2, 2, 3}) plugin.AddCardToDeck(row, 0);
    plugin.AddCardToDeck(1, 1);
    window.DeckChanged();
  }
};

}  // namespace

TEST_F(ShareTest, TheDeckPictureFollowsTheLayerAndTheCardWidthAndKeepsTheWidth) {
  {
    auto window = Start();
    BuildDeck(*window);
    Press(window->CardList(), Qt::Key_E, Qt::ControlModifier);
    TfmDeckPicture* preview = window->ShareCommands().DeckPicture();
    ASSERT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->CardWidth()->value(), 200);
    const QImage whole = preview->Picture();
    ASSERT_FALSE(whole.isNull());

    preview->Layer()->setCurrentIndex(2);  // Side only: one row of one card
    EXPECT_LT(preview->Picture().height(), whole.height());
    EXPECT_LT(preview->Picture().width(), whole.width());
    preview->Layer()->setCurrentIndex(0);
    preview->CardWidth()->setValue(120);
    EXPECT_LT(preview->Picture().width(), whole.width());
    EXPECT_EQ(preview->Size()->text(),
              QStringLiteral("%1 × %2 ピクセル").arg(preview->Picture().width()).arg(preview->Picture().height()));

    preview->activateWindow();
    QTest::keyClick(preview->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), preview->Picture().size());

    const std::string png = folder_.NativePath("deck.png");
    EXPECT_TRUE(preview->SaveTo(QString::fromStdString(png)));
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), preview->Picture().size());
    QString message;
    AnswerMessage(QMessageBox::Ok, &message);
    EXPECT_FALSE(preview->SaveTo(QString::fromStdString(folder_.NativePath("no such folder/deck.png"))));
    EXPECT_TRUE(message.contains(QStringLiteral("no such folder/deck.png")));
    preview->close();
  }
  auto window = Start();
  window->RunCommand(command::kDeckPicture);
  EXPECT_EQ(window->ShareCommands().DeckPicture()->CardWidth()->value(), 120);  // kept in the settings
  EXPECT_NE(folder_.Read("Velqorandis.ini").find("[DeckPicture]\r\nCardWidth=120\r\n"), std::string::npos);
}

// Every copy one face; the sheet first; one image object a picture; the
// names of cards without a picture as text on their faces.
TEST_F(ShareTest, TheProxyPdfHasTheSheetAndAFaceForEveryCopy) {
  auto window = Start();
  BuildDeck(*window);
  const std::string pdf = folder_.NativePath("proxies.pdf");
  WhenModal([](QWidget* modal) {
    auto* paper = modal->findChild<QComboBox*>();
    ASSERT_NE(paper, nullptr);
    paper->setCurrentIndex(1);  // Letter
    modal->findChild<QCheckBox*>()->setChecked(true);
    qobject_cast<QDialog*>(modal)->accept();
  });
  ChooseFileInDialog(pdf);
  Press(window->CardList(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "3");  // the sheet, nine faces, one face
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(EmbeddedImages(pdf), 2u);
  const std::string sheet = Shell("pdftotext -f 1 -l 1 " + Quoted(pdf) + " -").out;
  for (const char* text : {"Mini", "Main", "Side", "Alpha", "Beta", "Delta", "Gamma"}) {
    EXPECT_NE(sheet.find(text), std::string::npos) << text;
  }
  const std::string faces = Shell("pdftotext -f 2 -l 3 " + Quoted(pdf) + " -").out;
  EXPECT_NE(faces.find("002"), std::string::npos);  // the name Beta goes by in the card list
  EXPECT_NE(faces.find("Swift strike"), std::string::npos);
  EXPECT_EQ(faces.find("001"), std::string::npos);  // a card with a picture shows its picture only
  window.reset();
  EXPECT_NE(folder_.Read("Velqorandis.ini").find("[ProxySheets]\r\nPaper=letter\r\nSheet=1\r\n"), std::string::npos);
}

TEST_F(ShareTest, PrintsThePagesOnThePrinter) {
  auto window = Start();
  BuildDeck(*window);
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = folder_.NativePath("printed.pdf");
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  ASSERT_TRUE(window->ShareCommands().PrintOn(printer, false));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
  EXPECT_EQ(EmbeddedImages(pdf), 2u);

  // Ctrl+P opens the print dialog with the deck sheet's switch on a page of its own.
  bool sheetOffered = false;
  WhenModal([&sheetOffered](QWidget* modal) {
    ASSERT_NE(qobject_cast<QPrintDialog*>(modal), nullptr);
    sheetOffered = modal->findChild<QCheckBox*>() != nullptr;
    qobject_cast<QDialog*>(modal)->reject();
  });
  Press(window->CardList(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(sheetOffered);
}

TEST_F(ShareTest, AnEmptyDeckIsNotPrinted) {
  auto window = Start();
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(folder_.NativePath("empty.pdf")));
  QString message;
  AnswerMessage(QMessageBox::Ok, &message);
  EXPECT_FALSE(window->ShareCommands().PrintOn(printer, false));
  EXPECT_TRUE(message.endsWith(QStringLiteral("デッキにカードがありません。")));
}

// The program writes the picture and the PDF for the deck's game without a
// display and without touching its settings file.
TEST_F(ShareTest, TheProgramWritesThePictureAndThePdfWithoutAWindow) {
  const std::string program = folder_.NativePath("velqorandis");
  std::filesystem::copy_file(VELQORANDIS_PROGRAM, program);
  folder_.Write("deck.txt", "=Mini=\r\n[Main]\r\n 3\t001\r\n 1\t002\r\n[Side]\r\n 2\t003\r\n");
  const std::string deck = folder_.NativePath("deck.txt");
  const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ";

  const TRun picture = Shell(env + Quoted(program) + " --deck-image " + Quoted(deck) + " " +
                           Quoted(folder_.NativePath("deck.png")) + " --card-width 150 --layer 0");
  EXPECT_EQ(picture.status, 0) << picture.out;
  const QImage image(QString::fromStdString(folder_.NativePath("deck.png")));
  EXPECT_FALSE(image.isNull());
  EXPECT_LT(image.width(), 4 * 150);  // two entries of Main a row

  const std::string pdf = folder_.NativePath("deck.pdf");
  const TRun proxies = Shell(env + Quoted(program) + " --print-pdf " + Quoted(deck) + " " + Quoted(pdf) + " --paper a4 --sheet");
  EXPECT_EQ(proxies.status, 0) << proxies.out;
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_FALSE(std::filesystem::exists(folder_.NativePath("Velqorandis.ini")));

  folder_.Write("other.txt", "=Maxi=\r\n[Main]\r\n 1\t001\r\n");
  const TRun otherGame = Shell(env + Quoted(program) + " --print-pdf " + Quoted(folder_.NativePath("other.txt")) + " " +
                             Quoted(folder_.NativePath("other.pdf")));
  EXPECT_EQ(otherGame.status, 1);
  EXPECT_NE(otherGame.out.find("Maxi"), std::string::npos) << otherGame.out;
  const TRun unwritable = Shell(env + Quoted(program) + " --deck-image " + Quoted(deck) + " " +
                              Quoted(folder_.NativePath("no such folder/deck.png")));
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("no such folder/deck.png"), std::string::npos) << unwritable.out;
  for (const char* wrong : {" --deck-image --layer 9 ", " --print-pdf --paper b5 ", " --deck-image --card-width 50 "}) {
    const TRun refused = Shell(env + Quoted(program) + wrong + Quoted(deck) + " " + Quoted(folder_.NativePath("wrong.out")));
    EXPECT_EQ(refused.status, 1) << wrong;
  }
  EXPECT_EQ(Shell(env + Quoted(program) + " --deck-image " + Quoted(deck)).status, 1);  // no file to write
  EXPECT_FALSE(std::filesystem::exists(folder_.NativePath("wrong.out")));
}

// The sample game's deck as a picture and as proxy sheets, written by the
// program and read back: the PDF's pages and paper, its text holding the names
// and texts of the cards without a picture, each distinct picture once.
TEST_F(ShareTest, TheSampleGamesDeckAsAPictureAndAsProxySheets) {
  std::filesystem::remove_all(folder_.NativePath("Plugin"));
  std::filesystem::copy(SAMPLE_DIR, folder_.NativePath("Plugin"), std::filesystem::copy_options::recursive);
  const std::string program = folder_.NativePath("velqorandis");
  std::filesystem::copy_file(VELQORANDIS_PROGRAM, program);
  // EV-001 and EV-011 have pictures, EV-010 and TW-010 none: seven copies.
  folder_.Write("deck.txt", ToCp932(u"=晶霊譚ヴェルミナ=\r\n[メインデッキ]\r\n 3\tEV-001\r\n 2\tEV-010\r\n 1\tEV-011\r\n"
                                    u"[サイドデッキ]\r\n 1\tTW-010\r\n"));
  const std::string deck = folder_.NativePath("deck.txt");
  const std::string png = folder_.NativePath("deck.png");
  const std::string pdf = folder_.NativePath("deck.pdf");
  const TRun picture = Shell("env -u DISPLAY " + Quoted(program) + " --deck-image " + Quoted(deck) + " " + Quoted(png));
  ASSERT_EQ(picture.status, 0) << picture.out;
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.width(), 10 + 3 * (200 + 10));  // Main's three entries a row, 200 pixels a card, 10 between
  EXPECT_GT(image.height(), 2 * 279);         // two layers of a row each

  const TRun proxies = Shell("env -u DISPLAY " + Quoted(program) + " --print-pdf " + Quoted(deck) + " " + Quoted(pdf) +
                             " --paper a4 --sheet");
  ASSERT_EQ(proxies.status, 0) << proxies.out;
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");  // the sheet, then seven faces on one page
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
  EXPECT_EQ(EmbeddedImages(pdf), 2u);
  const std::string faces = Shell("pdftotext -f 2 -l 2 " + Quoted(pdf) + " -").out;
  for (const char* text : {"EV-010", "TW-010", "攻撃時"}) {
    EXPECT_NE(faces.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(faces.find("EV-001"), std::string::npos);
}
