/*
 * Builds the never-shown report form over the label table codice.db: MasterTable with its
 * 10-character Cod field, and QuickRep1, whose single detail band prints each record's Cod in
 * three columns. The label sheet writes the table, closes and reopens MasterTable, then calls
 * QuickRep1->Print. It checks Printing() first and refuses a second print while one is running.
 */
#include "labels/Unit17.h"

TQRLabelForm *QRLabelForm = nullptr;

TQRLabelForm::TQRLabelForm() : TForm(QStringLiteral("QRLabelForm")) {
    MasterTable = new TTable(this, QStringLiteral("MasterTable"));
    MasterTable->SetTableName(QStringLiteral("codice.db"));
    MasterTableCod = new TStringField(MasterTable, QStringLiteral("Cod"), 10);

    QuickRep1 = new TQuickRep(this, QStringLiteral("QuickRep1"));
    QuickRep1->SetDataSet(MasterTable);
    // The labels start at the paper's edges: no margins, three columns side by side.
    QuickRep1->Page = TQRPage{};
    QuickRep1->Page.Columns = 3;
    QuickRep1->Page.ColumnSpace = 0.0;
    QuickRep1->SetFont(TFont::Points(QStringLiteral("Arial"), 10));
    // An empty table still gives a print run rather than none.
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->PrinterSettings.Copies = 1;
    QuickRep1->PrinterSettings.Duplex = TDuplex::None;
    QuickRep1->PrinterSettings.OutputBin = TPaperSource::FirstBin;
    QuickRep1->PrinterSettings.FirstPage = 0;
    QuickRep1->PrinterSettings.LastPage = 0;
    QuickRep1->ShowProgress = true;
    QuickRep1->Zoom = 100;

    DetailBand1 = new TQRBand(QuickRep1, QStringLiteral("DetailBand1"), TQRBandType::rbDetail);
    // One band is printed per record, sized as one label of the sheet that the label sheet's
    // caption calls 70 X 37.
    DetailBand1->SetBounds(0, 0, 69.85, 37.04);
    DetailBand1->SetColor(clWhite);
    DetailBand1->SetFrame(TQRFrame::frNone);

    QRDBText1 = new TQRDBText(DetailBand1, QStringLiteral("QRDBText1"));
    QRDBText1->SetDataSet(MasterTable);
    QRDBText1->SetDataField(QStringLiteral("Cod"));
    QRDBText1->SetBounds(16.93, 6.35, 12.17, 17.20);
    QRDBText1->SetAutoSize(true);
    QRDBText1->SetWordWrap(true);
    QRDBText1->SetAlignment(TAlignment::taLeftJustify);
    QRDBText1->SetTransparent(false);
    QRDBText1->SetColor(clWhite);
    QRDBText1->SetFrame(TQRFrame::frNone);
    QRDBText1->SetFont(TFont::Points(QStringLiteral("C39HrP24DhTt"), 36, 0, clWindowText));

    // Opened last, once its field is defined.
    MasterTable->Open();
}
