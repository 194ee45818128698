/*
 * Keeps one fixed list of entries per article table, each pairing a field's declaration with a
 * pointer to the member of the matching fields struct that receives its component. The public
 * table functions copy the declarations out in list order. AllBut filters those declarations by
 * name. The Declare functions walk the chosen names, look each one up, create a string or float
 * component on the given table and store it through the member pointer. Names match exactly, case
 * included, and an unknown name ends the program.
 */
#include "shell/ArticleTables.h"

#include <QtGlobal>

namespace ArticleTables {

namespace {

// A field of the declaration and where its component goes in the fields struct.
template <class Fields> struct Entry {
    FieldDecl decl;
    // Text sets only text and Number sets only number, so declare picks the component kind by
    // which pointer is non-null.
    TStringField *Fields::*text = nullptr;
    TFloatField *Fields::*number = nullptr;
};

// The size given here becomes the string component's size, e.g. 20 for a code.
template <class Fields> Entry<Fields> Text(const char *name, int size, TStringField *Fields::*member) {
    return {{QString::fromLatin1(name), TFieldType::ftString, size}, member, nullptr};
}

// A number entry carries size 0, because its component takes no size.
template <class Fields> Entry<Fields> Number(const char *name, TFloatField *Fields::*member) {
    return {{QString::fromLatin1(name), TFieldType::ftFloat, 0}, nullptr, member};
}

// Built on the first call and reused afterwards; the order of this list is the order BookTable,
// AllBut and the default declaration use.
const QList<Entry<BookFields>> &bookEntries() {
    using F = BookFields;
    static const QList<Entry<F>> entries = {
        Text("CODICE", 20, &F::CODICE),       Text("TITOLO", 50, &F::TITOLO),     Text("AUTORE", 40, &F::AUTORE),
        Text("GENERE", 30, &F::GENERE),       Text("EDIZIONE", 20, &F::EDIZIONE), Number("QUANTITA", &F::QUANTITA),
        Text("CEDIZIONE", 15, &F::CEDIZIONE), Text("CORDINE", 15, &F::CORDINE),   Text("VARIE", 50, &F::VARIE),
        Text("SETTORE", 3, &F::SETTORE),      Number("CPREZZO", &F::CPREZZO),     Number("NOVITA", &F::NOVITA),
    };
    return entries;
}

const QList<Entry<InstrumentFields>> &instrumentEntries() {
    using F = InstrumentFields;
    static const QList<Entry<F>> entries = {
        Text("Codice", 20, &F::Codice),       Text("Marca", 50, &F::Marca),
        Text("Strumento", 50, &F::Strumento), Text("Modello", 50, &F::Modello),
        Text("Varie", 50, &F::Varie),         Number("Fprezzo", &F::Fprezzo),
        Number("Cprezzo", &F::Cprezzo),       Text("Rivenditore", 50, &F::Rivenditore),
        Number("Quantita", &F::Quantita),     Number("Lprezzo", &F::Lprezzo),
    };
    return entries;
}

const QList<Entry<AccessoryFields>> &accessoryEntries() {
    using F = AccessoryFields;
    static const QList<Entry<F>> entries = {
        Text("Codice", 20, &F::Codice),   Text("Marca", 50, &F::Marca),   Text("Articolo", 50, &F::Articolo),
        Text("Varie1", 50, &F::Varie1),   Text("Varie2", 50, &F::Varie2), Text("Varie3", 50, &F::Varie3),
        Number("Cprezzo", &F::Cprezzo),   Number("Fprezzo", &F::Fprezzo), Text("Rivenditore", 50, &F::Rivenditore),
        Number("Quantita", &F::Quantita),
    };
    return entries;
}

template <class Fields> QList<FieldDecl> declarationsOf(const QList<Entry<Fields>> &entries) {
    QList<FieldDecl> decls;
    for (const Entry<Fields> &entry : entries)
        decls.append(entry.decl);
    return decls;
}

// The search is linear and case-sensitive, so "codice" does not find "Codice". qFatal does not
// return, so nothing has to follow it.
template <class Fields> const Entry<Fields> &entryNamed(const QList<Entry<Fields>> &entries, const QString &name) {
    for (const Entry<Fields> &entry : entries)
        if (entry.decl.name == name)
            return entry;
    // A window naming a field its table does not have is a fault of the program itself.
    qFatal("No article field named %s", qPrintable(name));
}

// Each name creates one component, in the order of shown. A name listed twice creates two
// components, and the struct keeps the later one. Members whose names are not listed keep their
// null default.
template <class Fields> Fields declare(TTable *table, const QList<Entry<Fields>> &entries, const QList<Shown> &shown) {
    Fields fields;
    for (const Shown &one : shown) {
        const Entry<Fields> &entry = entryNamed(entries, one.name);
        TField *field = nullptr;
        if (entry.text)
            field = fields.*entry.text = new TStringField(table, entry.decl.name, entry.decl.size);
        else
            field = fields.*entry.number = new TFloatField(table, entry.decl.name);
        // A width of zero or below keeps the component's own width.
        if (one.displayWidth > 0)
            field->SetDisplayWidth(one.displayWidth);
    }
    return fields;
}

} // namespace

QList<FieldDecl> BookTable() {
    return declarationsOf(bookEntries());
}

QList<FieldDecl> InstrumentTable() {
    return declarationsOf(instrumentEntries());
}

QList<FieldDecl> AccessoryTable() {
    return declarationsOf(accessoryEntries());
}

// Names in leftOut that the table does not have are ignored. Each Shown is built with width 0, so
// every field keeps its own width.
QList<Shown> AllBut(const QList<FieldDecl> &table, const QStringList &leftOut) {
    QList<Shown> shown;
    for (const FieldDecl &field : table)
        if (!leftOut.contains(field.name))
            shown.append({field.name});
    return shown;
}

BookFields DeclareBookFields(TTable *table, const QList<Shown> &shown) {
    return declare(table, bookEntries(), shown);
}

InstrumentFields DeclareInstrumentFields(TTable *table, const QList<Shown> &shown) {
    return declare(table, instrumentEntries(), shown);
}

AccessoryFields DeclareAccessoryFields(TTable *table, const QList<Shown> &shown) {
    return declare(table, accessoryEntries(), shown);
}

} // namespace ArticleTables
