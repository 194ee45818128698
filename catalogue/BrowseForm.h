#pragma once
// What the books, instruments and accessories browse windows share: the search by one field at a time,
// the grid standing on the nearest match, the edit lock, and the button that opens the entry window.
#include "platform/db/DB.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

// The values in which the three windows differ.
struct BrowseLayout {
    QString formName;
    QString caption;
    QString titleName;
    QString titleText;
    QString tableAtCreation;
    QString tableOfSearch; // names the same file as tableAtCreation, in the window's own spelling
    QString foundText;
    QString notFoundText;
    QString deleteWarning;
    QString newButtonCaption;
    QRect grid;
    QPoint status;
    QPoint lockButton;
    QRect panel;
    int buttonWidth = 105;
    int warningTop = 203;
    int navigatorTop = 199;
};

// The grid's option sets for the two states of the edit lock.
inline constexpr TDBGridOptions ReadOnlyGridOptions =
    dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
inline constexpr TDBGridOptions EditingGridOptions = ReadOnlyGridOptions | dgEditing | dgAlwaysShowSelection;

class TBrowseForm : public TForm {
    Q_OBJECT
public:
    TTable *Table1;
    TDataSource *DataSource1;
    TDBGrid *DBGrid1;
    TLabel *Label6;
    TSpeedButton *SpeedButton1;
    TPanel *Panel2;
    TButton *Button1;
    TButton *Button2;
    TLabel *Label8;
    TDBNavigator *DBNavigator1;

    void FormCreate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);

protected:
    // One search criterion: its edit, the index chosen by field name, and the key field written.
    struct Criterion {
        TEdit *edit;
        QString indexFieldNames;
        TField *keyField;
    };

    explicit TBrowseForm(const BrowseLayout &layout);
    // The entry window for a new article; created after this window at start-up.
    virtual TForm *EntryWindow() const = 0;

    // A row of the criteria panel: the caption label and its edit.
    TLabel *CriterionLabel(const QString &name, int top, const QString &caption);
    TEdit *CriterionEdit(const QString &name, int top, int maxLength);
    // Criteria in the order the search takes them; the last filled one decides.
    void SetCriteria(const QList<Criterion> &criteria);
    // Tab order inside the panel; the grid comes before the panel.
    void SetPanelTabOrder(const QList<QWidget *> &order);

    // A mouse click into any criterion edit empties them all.
    void EmptyCriteria();

    TLabel *titleLabel;

private:
    void Lock();
    void Search(const Criterion &criterion);

    const BrowseLayout &layout;
    QList<Criterion> criteria;
    uint8_t bloccato = 0; // 1 locked, 0 open
};
