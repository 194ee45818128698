// The instalment letter, opened with "Stampa Pagamento di rata": its edits on the archive's current
// record, the printed letter, and deleting the instalment after it.
#include "PaymentsTestSupport.h"
#include "db/OtherProgram.h"
#include "fixtures/LockedFile.h"
#include "platform/forms/Dialogs.h"
#include "platform/printing/SystemPrintDevice.h"

#include <QDir>
#include <QFontInfo>
#include <optional>

namespace {

QStringList Edits() {
    return {Form16->DBEdit1->Text(), Form16->DBEdit2->Text(), Form16->DBEdit3->Text(),
            Form16->DBEdit4->Text(), Form16->DBEdit6->Text(), Form16->DBEdit5->Text()};
}

// Opens the letter from the archive, runs the actions in it and closes it with "Annulla Tutto".
void InLetter(const std::function<void()> &actions) {
    ShowModalFrom(Form8->Button5, Form16, [&] {
        actions();
        Click(Form16->Button3);
    });
}

} // namespace

class Letter : public PaymentsFixture {
protected:
    QList<tablemaker::Record> Instalments() const override {
        return {Instalment("Rossi", QDate(2027, 3, 5), 150.5, 849.5, "Mario", "Pianoforte"),
                Instalment("Bianchi", QDate(2027, 4, 5), 200, 600, "Anna", "Violino")};
    }
    void SetUp() override {
        PaymentsFixture::SetUp();
        OpenArchive();
    }
    TPrintCaptureScope capture;
};

TEST_F(Letter, EditsFollowTheArchivesRecordOnceTheWindowHasBeenActive) {
    EXPECT_EQ(Edits(), QStringList({"", "", "", "", "", ""}));
    InLetter([] {
        EXPECT_EQ(Edits(), QStringList({"Rossi", "Mario", "Pianoforte", "05/03/27", "150,5", "849,5"}));
        EXPECT_TRUE(WaitForFocus(Form16->Button1));
    });
    // Hidden, the letter still follows the archive.
    Form8->Table1->Next();
    EXPECT_EQ(Edits(), QStringList({"Bianchi", "Anna", "Violino", "05/04/27", "200", "600"}));
    // The field labels fall back on a condensed bold face.
    EXPECT_EQ(QFontInfo(Form16->Label7->font()).family(), QStringLiteral("Gillius ADF Cond"));
    EXPECT_TRUE(QFontInfo(Form16->Label7->font()).bold());
}

// The outer size 565 x 338 less the tool window's frame; the frame stays sizeable.
TEST_F(Letter, ShowsTheLayoutsClientAreaInASizeableFrameOwnedByTheArchive) {
    InLetter([] {
        ExpectLayoutClientAreaOnly(Form16, QSize(565 - 8, 338 - 25));
        EXPECT_NE(Form16->minimumSize(), Form16->maximumSize());
    });
}

// With QV_DOCS_DIR set, the first letter is written there as payments-letter.png.
TEST_F(Letter, PrintsTheRecordShownAtMultiplesOfTheUnit) {
    BoxAnswer none(QStringList{});
    Printer().Canvas().Font = TFont::Points(QStringLiteral("MS Sans Serif"), 12);
    InLetter([] {
        Click(Form16->Button1);
        Click(Form16->Button1);
    });
    EXPECT_EQ(none.Count(), 0);
    ASSERT_EQ(capture->PrintedJobs().size(), 2);
    // The first letter measures u from the font left by an earlier job, the second from the 14 points
    // the first left.
    const int units[] = {UnitFor(TFont::Points("MS Sans Serif", 12)), UnitFor(TFont::Points("MS Sans Serif", 14))};
    for (int job = 0; job < 2; ++job) {
        SCOPED_TRACE(job);
        const TCapturedJob printed = capture->PrintedJobs()[job];
        ASSERT_EQ(printed.Pages.size(), 1);
        const int u = units[job];
        const struct {
            int row;
            QString text;
            int size;
            TColor color;
        } lines[] = {
            {16, "Oggetto: Pagamento Rata", 18, clBlue},
            {19, "Sig. Rossi Mario", 12, clBlack},
            {21, "Articolo acquistato: Pianoforte", 12, clBlack},
            {23, "Data di Scadenza della Rata: 05/03/27", 12, clBlack},
            {25, "Importo della rata: 150,5", 12, clBlack},
            {27, "Importo ancora da Saldare: 849,5", 12, clBlack},
            {32, "Vastrona li " + DateToStr(Date()), 14, clBlack},
        };
        const QList<TCapturedItem> texts = printed.Pages[0].Texts();
        ASSERT_EQ(texts.size(), std::size(lines));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].Text, lines[i].text);
            EXPECT_EQ(texts[i].Pos(), QPoint(30, lines[i].row * u));
            EXPECT_EQ(texts[i].Font.Size, lines[i].size);
            EXPECT_EQ(texts[i].Font.Color, lines[i].color);
        }
        ASSERT_EQ(printed.Pages[0].Pictures().size(), 1);
        EXPECT_EQ(printed.Pages[0].Pictures()[0].Rect, QRect(1, 1, 799, 399));
    }
    const QString docs = qEnvironmentVariable("QV_DOCS_DIR");
    if (!docs.isEmpty()) {
        EXPECT_TRUE(capture->SavePng(capture->PrintedJobs()[0].Pages[0],
                                     QDir(docs).filePath(QStringLiteral("payments-letter.png"))));
    }
}

TEST_F(Letter, PrintAndDeleteDeletesOnlyOnYes) {
    const struct {
        QString answer;
        QStringList left;
        QString shownAfter;
    } cases[] = {
        {"&Yes", {"Bianchi"}, "Bianchi"},
        {"&No", {"Rossi", "Bianchi"}, "Rossi"},
        {"Cancel", {"Rossi", "Bianchi"}, "Rossi"},
        {BoxAnswer::Escape, {"Rossi", "Bianchi"}, "Rossi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        folder->Make(Table::Instalments, Instalments());
        Form8->Table1->Close();
        Form8->Table1->Open();
        capture->Clear();
        BoxAnswer answer(c.answer);
        bool letterStaysOpen = false;
        InLetter([&] {
            Click(Form16->Button2);
            letterStaysOpen = Form16->isVisible();
            EXPECT_EQ(Form16->DBEdit1->Text(), c.shownAfter);
        });
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().caption, QStringLiteral("Confirm"));
        EXPECT_EQ(answer.Last().text, QStringLiteral("Cancello questo nominativo?"));
        EXPECT_EQ(answer.Last().icon, QMessageBox::Question);
        EXPECT_TRUE(letterStaysOpen);
        EXPECT_EQ(capture->PrintedJobs().size(), 1);
        EXPECT_EQ(StoredSurnames(), c.left);
    }
}

// Another program puts a file in paga1.db's place while the archive shows it: copied over it in place
// (the same file, with the same change counter and page count in its header), moved over it, or the file
// made read-only. The letter prints the instalment the file holds now and deletes that one, or a box says
// why; the file stays sound and nothing copied in is lost.
TEST_F(Letter, PrintsAndDeletesTheInstalmentAsTheFileHoldsItAfterAnotherProgramReplacedIt) {
    const QString file = folder->FilePath("paga1.db");
    std::optional<AsOrdinaryUser> user;
    const QList<ChangeByAnotherProgram> changes = ChangesByAnotherProgram(
        folder->Path(), "paga1.db",
        [](const QString &other) {
            tablemaker::makeInstalments(other,
                                        {Instalment("Verdix", QDate(2027, 3, 6), 150.5, 849.5, "Marco", "Pianoforta"),
                                         Instalment("Neriii", QDate(2027, 4, 6), 200, 600, "Anne", "Violina")});
        },
        user);
    const ChangeByAnotherProgram &copiedOver = changes[0], &movedOver = changes[1], &madeReadOnly = changes[2];
    const struct {
        const ChangeByAnotherProgram &change;
        bool whileLetterShown; // the change comes after the letter has shown the instalment
        QStringList answers;
        QString printed;
        QStringList boxes; // beyond the question
        QStringList left;
        QString shownAfter;
    } cases[] = {
        {copiedOver, false, {"&Yes"}, "Sig. Verdix Marco", {}, {"Neriii"}, "Neriii"},
        {movedOver, false, {"&Yes"}, "Sig. Verdix Marco", {}, {"Neriii"}, "Neriii"},
        // Printed as it was shown, the instalment is no longer in the file: it is not deleted.
        {copiedOver,
         true,
         {"&Yes", "OK"},
         "Sig. Rossi Mario",
         {"Table1: Record changed by another program."},
         {"Verdix", "Neriii"},
         "Verdix"},
        {madeReadOnly,
         false,
         {"&Yes", "OK"},
         "Sig. Rossi Mario",
         {"attempt to write a readonly database."},
         {"Rossi", "Bianchi"},
         "Rossi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.change.name) + (c.whileLetterShown ? ", while the letter shows it" : ""));
        folder->Make(Table::Instalments, Instalments());
        Form8->Table1->Close();
        Form8->Table1->Open();
        capture->Clear();
        if (!c.whileLetterShown)
            c.change.change();
        BoxAnswer answers(c.answers);
        InLetter([&] {
            if (c.whileLetterShown)
                c.change.change();
            Click(Form16->Button2);
            EXPECT_EQ(Form16->DBEdit1->Text(), c.shownAfter);
        });
        user.reset();
        AsOrdinaryUser::SetWritable(file, true);
        ASSERT_EQ(answers.Count(), c.answers.size());
        EXPECT_EQ(answers.Seen()[0].text, QStringLiteral("Cancello questo nominativo?"));
        QStringList boxes;
        for (int i = 1; i < answers.Count(); ++i)
            boxes << answers.Seen()[i].text;
        EXPECT_EQ(boxes, c.boxes);
        ASSERT_EQ(capture->PrintedJobs().size(), 1);
        EXPECT_TRUE(capture->PrintedJobs()[0].Pages[0].TextStrings().contains(c.printed));
        EXPECT_EQ(StoredSurnames(), c.left);
        EXPECT_EQ(folder->Integrity("paga1.db"), "ok");
    }
}

// A delete that failed on a broken file works once the file is mended, with nothing else done between.
TEST_F(Letter, ADeleteThatFailedOnABrokenFileWorksOnceTheFileIsMended) {
    const QString file = folder->FilePath("paga1.db");
    const QString sound = folder->Path() + "/sound";
    std::optional<AsOrdinaryUser> user;
    const struct {
        const char *name;
        std::function<void()> breakIt;
        QString box;
        std::function<void()> mend;
    } cases[] = {
        {"damaged, a sound copy copied over it", [&] { folder->Damage("paga1.db"); }, "file is not a database.",
         [&] { ReplaceFile(file, sound + "/paga1.db", Replacement::CopiedOver); }},
        {"damaged, a sound copy moved over it", [&] { folder->Damage("paga1.db"); }, "file is not a database.",
         [&] { ReplaceFile(file, sound + "/paga1.db", Replacement::MovedOver); }},
        {"deleted, put back", [&] { folder->Remove("paga1.db"); }, "Table does not exist: paga1.db.",
         [&] { ReplaceFile(file, sound + "/paga1.db", Replacement::MovedOver); }},
        {"made read-only",
         [&] {
             user.emplace(folder->Path());
             AsOrdinaryUser::SetWritable(file, false);
         },
         "attempt to write a readonly database.",
         [&] {
             AsOrdinaryUser::SetWritable(file, true);
             user.reset();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder->Make(Table::Instalments, Instalments());
        tablemaker::makeInstalments(sound, Instalments());
        Form8->Table1->Close();
        Form8->Table1->Open();
        BoxAnswer answers(QStringList{"&Yes", "OK", "&Yes"});
        InLetter([&] {
            c.breakIt();
            Click(Form16->Button2);
            c.mend();
            Click(Form16->Button2);
        });
        ASSERT_EQ(answers.Count(), 3);
        EXPECT_EQ(answers.Seen()[1].text, c.box);
        EXPECT_EQ(StoredSurnames(), QStringList{"Bianchi"});
    }
}

// Escape gives a data edit the record's value back: "Annulla Tutto" then closes the window, also after a text
// that is no date, and the record stays as the file holds it.
TEST_F(Letter, EscapeAbandonsWhatWasTypedAndAnnullaTuttoClosesWithTheRecordUnchanged) {
    const struct {
        const char *name;
        TDBEdit *TForm16::*edit;
        QString typed;
        QString original;
        QString refusal; // the box on leaving the edit before Escape, if any
    } cases[] = {
        {"due date", &TForm16::DBEdit4, "05/03/27x", "05/03/27", "'05/03/27x' is not a valid date."},
        {"surname", &TForm16::DBEdit1, "Rossix", "Rossi", ""},
    };
    const QList<QVariantMap> before = Stored();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxAnswer answers(c.refusal.isEmpty() ? QStringList{} : QStringList{QStringLiteral("OK")});
        InLetter([&] {
            TDBEdit *edit = Form16->*c.edit;
            Click(edit);
            ASSERT_TRUE(WaitForFocus(edit));
            PressKey(edit, Qt::Key_End);
            Type(edit, QStringLiteral("x"));
            EXPECT_EQ(edit->Text(), c.typed);
            if (!c.refusal.isEmpty()) {
                Click(Form16->Button3);
                ASSERT_TRUE(answers.WaitAnswered());
                EXPECT_EQ(answers.Last().text, c.refusal);
                ASSERT_TRUE(WaitForFocus(edit));
                EXPECT_TRUE(Form16->isVisible());
            }
            PressEscape(edit);
            EXPECT_EQ(edit->Text(), c.original);
            EXPECT_EQ(Form8->Table1->State(), TDataSetState::dsBrowse);
        });
        EXPECT_FALSE(Form16->isVisible());
        EXPECT_EQ(answers.Count(), c.refusal.isEmpty() ? 0 : 1);
        Form8->Table1->Next(); // as the archive's grid moves: a changed record would be posted now
        EXPECT_EQ(Stored(), before);
        Form8->Table1->First();
    }
}

TEST_F(Letter, WithoutAPrinterNothingIsAskedNorDeleted) {
    auto previous = SetPrintDevice(std::make_unique<TSystemPrintDevice>([] { return QPrinterInfo(); }));
    BoxAnswer ok;
    InLetter([] { Click(Form16->Button2); });
    SetPrintDevice(std::move(previous));
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("There is no default printer currently selected."));
    EXPECT_EQ(StoredSurnames(), QStringList({"Rossi", "Bianchi"}));
}

// Another program holds the instalment file locked (the sqlite3 tool after "BEGIN EXCLUSIVE;"): the letter
// opens over the archive's grid without waiting and shows the record; "Stampa e Cancella" prints, and the
// delete after "Yes" waits once, says so once and deletes nothing; once the file is free it deletes.
TEST_F(Letter, OverALockedArchiveOpensWithoutWaitingAndTheDeleteWaitsOnce) {
    OtherProgramLocking other(folder->FilePath(QStringLiteral("paga1.db")));
    const LockWaits waits;
    BoxAnswer answers({QStringLiteral("&Yes"), QStringLiteral("OK"), QStringLiteral("&Yes")});
    InLetter([&] {
        EXPECT_EQ(waits.started, 0);
        EXPECT_EQ(Form16->DBEdit1->Text(), QStringLiteral("Rossi"));
        Click(Form16->Button2);
        EXPECT_EQ(answers.Count(), 2);
        EXPECT_EQ(waits.started, 1);
        other.release();
        Click(Form16->Button2);
    });
    EXPECT_EQ(waits.insidePaint, 0);
    QStringList boxes;
    for (const SeenBox &box : answers.Seen())
        boxes << box.text;
    EXPECT_EQ(boxes,
              QStringList({"Cancello questo nominativo?", "database is locked.", "Cancello questo nominativo?"}));
    EXPECT_EQ(capture->PrintedJobs().size(), 2);
    EXPECT_EQ(StoredSurnames(), QStringList({"Bianchi"}));
}

class LetterOnAnEmptyArchive : public PaymentsFixture {
protected:
    TPrintCaptureScope capture;
};

TEST_F(LetterOnAnEmptyArchive, PrintsTheFixedTextsAndYesFails) {
    OpenArchive();
    BoxAnswer answers(QStringList{"&Yes", "OK"});
    InLetter([] { Click(Form16->Button2); });
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const QStringList texts = capture->PrintedJobs()[0].Pages[0].TextStrings();
    EXPECT_TRUE(texts.contains(QStringLiteral("Sig.  ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Importo della rata: ")));
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Seen()[1].text, QStringLiteral("Table1: Cannot perform this operation on an empty dataset."));
}
