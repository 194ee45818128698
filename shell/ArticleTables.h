#pragma once
// The three article tables' persistent fields, declared once: each field's name, kind and size, in the
// order of the table file. Every window that reaches an article table takes its fields from here, so a
// field changed here changes in every window at once.
#include "platform/db/DB.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ArticleTables {

// A field as its table file holds it; a number has no size.
struct FieldDecl {
    QString name;
    TFieldType type;
    int size;
};

// A field a window declares, and its width in a grid in characters (0 keeps the field's own).
struct Shown {
    QString name;
    int displayWidth = 0;
};

// The field components a declaration made; a field the window does not declare stays null.
struct BookFields {
    TStringField *CODICE = nullptr;
    TStringField *TITOLO = nullptr;
    TStringField *AUTORE = nullptr;
    TStringField *GENERE = nullptr;
    TStringField *EDIZIONE = nullptr;
    TFloatField *QUANTITA = nullptr;
    TStringField *CEDIZIONE = nullptr;
    TStringField *CORDINE = nullptr;
    TStringField *VARIE = nullptr;
    TStringField *SETTORE = nullptr;
    TFloatField *CPREZZO = nullptr;
    TFloatField *NOVITA = nullptr;
};

struct InstrumentFields {
    TStringField *Codice = nullptr;
    TStringField *Marca = nullptr;
    TStringField *Strumento = nullptr;
    TStringField *Modello = nullptr;
    TStringField *Varie = nullptr;
    TFloatField *Fprezzo = nullptr;
    TFloatField *Cprezzo = nullptr;
    TStringField *Rivenditore = nullptr;
    TFloatField *Quantita = nullptr;
    TFloatField *Lprezzo = nullptr;
};

struct AccessoryFields {
    TStringField *Codice = nullptr;
    TStringField *Marca = nullptr;
    TStringField *Articolo = nullptr;
    TStringField *Varie1 = nullptr;
    TStringField *Varie2 = nullptr;
    TStringField *Varie3 = nullptr;
    TFloatField *Cprezzo = nullptr;
    TFloatField *Fprezzo = nullptr;
    TStringField *Rivenditore = nullptr;
    TFloatField *Quantita = nullptr;
};

// Each table's fields in the order of its file.
QList<FieldDecl> BookTable();
QList<FieldDecl> InstrumentTable();
QList<FieldDecl> AccessoryTable();

// Every field of the table but those left out, in the order of the file.
QList<Shown> AllBut(const QList<FieldDecl> &table, const QStringList &leftOut = {});

// Declares on the table component the fields shown, in the order shown: a grid shows its columns in the
// order its fields were declared. The components are named after the table component and the field.
BookFields DeclareBookFields(TTable *table, const QList<Shown> &shown = AllBut(BookTable()));
InstrumentFields DeclareInstrumentFields(TTable *table, const QList<Shown> &shown = AllBut(InstrumentTable()));
AccessoryFields DeclareAccessoryFields(TTable *table, const QList<Shown> &shown = AllBut(AccessoryTable()));

} // namespace ArticleTables
