/*
 * Binds the data edit to its field. showField copies the field into the text and clears the typed
 * state. userEdited and writeField carry typed text into the record buffer, and abandonChange or
 * the focus-out write ends a round of typing. The data source's signals call showField again,
 * except while writing marks one of the edit's own writes.
 */
#include "platform/forms/DBCtrls.h"

#include "platform/db/DB.h"
#include "platform/rtl/SysUtils.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

TDBEdit::TDBEdit(QWidget *parent, const QString &name) : TWinControl<QLineEdit>(parent, name) {
    // Stays read-only until showField finds a field. textEdited fires only for the user's typing,
    // not for setText, so showing a field never counts as an edit.
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this] { DeliverEvent([this](QObject *) { userEdited(); }, this); });
}

void TDBEdit::SetDataSource(TDataSource *source) {
    if (dataSource == source)
        return;
    for (const QMetaObject::Connection &link : links)
        disconnect(link);
    links.clear();
    dataSource = source;
    if (dataSource) {
        const auto refresh = [this] {
            if (!writing)
                showField();
        };
        links = {connect(dataSource, &TDataSource::DataChange, this, refresh),
                 connect(dataSource, &TDataSource::StateChange, this, refresh),
                 connect(dataSource, &TDataSource::UpdateData, this, refresh)};
    }
    showField();
}

void TDBEdit::SetDataField(const QString &fieldName) {
    dataField = fieldName;
    showField();
}

TField *TDBEdit::Field() const {
    TTable *table = dataSource ? dataSource->DataSet() : nullptr;
    return table && table->Active() ? table->FindField(dataField) : nullptr;
}

void TDBEdit::showField() {
    const TField *field = Field();
    modified = false;
    setReadOnly(!field);
    // 32767 is the line edit's own default limit. Only a sized text field narrows it: a ftString
    // of size 30 allows 30 characters.
    setMaxLength(field && field->DataType() == TFieldType::ftString && field->Size() > 0 ? field->Size() : 32767);
    setText(field ? field->AsString() : QString());
}

void TDBEdit::userEdited() {
    TField *field = Field();
    if (!field)
        return;
    TTable *table = field->DataSet();
    // Only the first keystroke of a round records the value to restore and whether the record was
    // only being browsed.
    if (!modified) {
        beforeChange = field->Value();
        typingStartedEdit = table->State() == TDataSetState::dsBrowse;
    }
    if (table->State() == TDataSetState::dsBrowse) {
        // Entering edit state must not put the stored text back over what was just typed.
        const QScopedValueRollback keep(writing, true);
        table->Edit();
    }
    modified = true;
    writeField(Conversion::Lenient);
}

void TDBEdit::writeField(Conversion conversion) {
    TField *field = Field();
    if (!field)
        return;
    const QString typed = text();
    if (conversion == Conversion::Lenient) {
        // A number or date that does not convert yet stays out of the buffer until it does. An
        // empty text is written at once.
        if (field->DataType() == TFieldType::ftFloat && !TryStrToFloat(typed) && !typed.isEmpty())
            return;
        if (field->DataType() == TFieldType::ftDate && !TryStrToDate(typed) && !typed.isEmpty())
            return;
    }
    // Set during the write so that the DataChange it raises does not replace the text being typed.
    const QScopedValueRollback keep(writing, true);
    field->SetAsString(typed);
}

void TDBEdit::abandonChange() {
    TField *field = Field();
    TTable *table = field ? field->DataSet() : nullptr;
    if (table && (table->State() == TDataSetState::dsEdit || table->State() == TDataSetState::dsInsert)) {
        if (typingStartedEdit) {
            // Nothing else has changed the record since: it goes back to what the file holds.
            table->Cancel();
        } else {
            const QScopedValueRollback keep(writing, true);
            field->SetValue(beforeChange);
        }
    }
    showField();
    selectAll();
}

void TDBEdit::keyPressEvent(QKeyEvent *event) {
    // The keypad flag is stripped so that Escape counts as unmodified however the keyboard reports
    // it.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && modified) {
        DeliverEvent([this](QObject *) { abandonChange(); }, this);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // Losing focus to another application or to a popup writes nothing, and the typing goes on
    // when the focus comes back.
    if (!modified || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    DeliverEvent(
        [this](QObject *) {
            try {
                writeField(Conversion::Strict);
            } catch (...) {
                // The clerk stays in the edit to correct the text.
                setFocus(Qt::OtherFocusReason);
                throw;
            }
            // Reached only when the write succeeded. After a failure modified stays set, so the
            // next focus-out tries again.
            modified = false;
        },
        this);
}
