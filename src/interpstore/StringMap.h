#pragma once
// StringMap: a map from text keys to texts, held as a binary search tree over an array of
// entries, with its own binary file format in two forms.
//
// Plain form: the whole map in memory, written whole ("MS" signature 0x4D530001; header
// of count and root, then the entry records with their texts). Indexed form ("IS"
// signature 0x49530001): only keys and tree links in memory; each text stays in a block of
// the open file until asked for. The header (64 bytes) holds count, root, the offset of
// the index block (the entry records) and the head of the free-block list; each block is
// capacity, length (or, free, the next free block) and data. Numbers little-endian,
// texts single-byte. Keys compare with ASCII case folding everywhere.
//
// The interpretation files are indexed stores whose texts are "[HEADING]", two
// characters, then the scrambled body; GetAt_Decrypt and GetAt_Decrypt_RTF unscramble.
//
// A store opened with Access::ReadOnly (every interpretation lookup) never writes: it
// converts nothing, creates and deletes no file, and its write members raise
// platform::RuntimeError 75. Errors of the file (a corrupt block, a closed file) raise
// platform::RuntimeError; Interpretation_Decrypt(_RTF) catch them and say so.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QFile;

namespace interpstore {

// The run-time error number of "Corrupt data file '<name>'".
inline constexpr int Corrupt_Data_File_Error = 31001;

class StringMap {
public:
    enum class Access { ReadWrite, ReadOnly };

    StringMap(); // Class_Initialize
    ~StringMap(); // Class_Terminate: an indexed store writes itself when modified
    StringMap(const StringMap&) = delete;
    StringMap& operator=(const StringMap&) = delete;

    // Decrypting lookups: "" for an absent key; a plain store gives the stored text as it
    // is (unless opened read-only, which decodes as the indexed form does); an indexed one
    // the heading up to its first "]", a line break (RTF_NewLine / CRLF) and the unscrambled
    // body (with CR LF turned into RTF_NewLine for the RTF form).
    QString GetAt_Decrypt_RTF(const QString& key);
    QString GetAt_Decrypt(const QString& key);
    // GetAt_Decrypt(_RTF) of the store in Interp_Maps number 0, whichever store it is
    // called on; mode is not used. Any failure shows "Please load interpretation files 8/9
    // before click here." (once, see InterpStore.Lookup_Message_Shown) and gives "".
    QString Interpretation_Decrypt_RTF(const QString& asp, std::int16_t mode = 0);
    QString Interpretation_Decrypt(const QString& asp, std::int16_t mode = 0);

    // Empties a map that holds entries (an indexed store's file is emptied too).
    void Clear();
    // The stored text, not decoded; "" when absent.
    QString GetAt(const QString& key);
    bool Lookup(const QString& key, QString* Data = nullptr);
    // Sorts the entries by key and rebuilds a balanced tree (middles rounded half to even).
    void ReBalance();
    // Stores a text, adding the key when absent. A text equal to the stored one but for
    // letter case is not stored.
    void SetAt(const QString& key, const QString& Data);
    bool IsModified() const { return modified_; }
    // True always sets the flag; False clears it only in the plain form.
    void setIsModified(bool newState);
    // Writes the map to its file when modified (plain form: the whole file, through a
    // temporary file; indexed form: header and index block in place).
    void WriteFile();
    // Reads a data file. False (store unchanged) for a missing file, one that cannot be
    // opened, a signature of neither form, a count outside 0..1,000,000 or records that do
    // not fit in the file. A damaged tree is rebalanced. Publishes the file number in
    // InterpStore.Interp_File_Number.
    bool OpenFile(const QString& path, Access access = Access::ReadWrite);
    QString fileName() const { return fileName_; }
    // Renames or moves the store's file (an indexed store copies its file to the new name).
    void setFileName(const QString& name);
    // Builds the map from a text file: "#key:" lines, each followed by its text lines.
    bool ImportAscii(const QString& path);
    bool Indexed() const { return indexed_; }
    // True: a plain store becomes indexed, its file rewritten in the indexed form.
    // False: an indexed store reads its texts back and becomes plain.
    void setIndexed(bool newFormat);

    // ---- inspection, for the tool, the tests and the file-number rule
    int count() const { return count_; }
    int root() const { return root_; }
    // The file number of the open file, 0 when none.
    int fileNumber() const { return handle_; }
    // Closes the store's file (as the callers' Close of Interp_File_Number does): later
    // reads of an indexed store fail.
    void closeFile();
    // Marks the store as the image of a damaged file (one OpenFile refused): its decrypting
    // lookups then fail, so the caller says so instead of answering "" silently.
    void refuseLookups();
    bool refusedFile() const { return refused_; }
    // The keys in entry order (entry 0 first).
    QStringList keys() const;

private:
    // An entry: its tree links and where its key (and, in the plain form, its text) lie in
    // data_; in the indexed form the offset of its text block.
    struct Entry {
        std::int32_t parent = -1;
        std::int32_t left = -1;
        std::int32_t right = -1;
        std::int32_t block = 0;
        std::int32_t keyPos = 0, keyLength = 0;
        std::int32_t textPos = 0, textLength = 0;
    };

    QByteArrayView keyOf(const Entry& e) const;
    QByteArray textOf(const Entry& e) const;
    // Appends bytes to data_ and returns their position.
    std::int32_t store(QByteArrayView bytes);

    std::int32_t WriteBlock(const QByteArray& text);
    std::int32_t AllocBlock(std::int32_t size, bool fill = false);
    int FindNode(QByteArrayView key, bool create);
    void FreeBlock(std::int32_t offset);
    QByteArray ReadBlock(std::int32_t offset);
    std::int32_t BlockCapacity(std::int32_t offset);
    int BuildTree(int first, int last);
    void SortNodes(int lo, int hi);

    QString decrypting(const QString& key, bool rtf);
    bool hasFile() const;
    void requireWritable() const;
    [[noreturn]] void corrupt() const;
    std::int32_t readLong(qint64 offset);
    QByteArray readBytes(qint64 offset, qint64 length);
    void writeLong(qint64 offset, std::int32_t value);
    void writeBytes(qint64 offset, const QByteArray& bytes);
    void writeHeader();
    bool openHandle(const QString& path, bool truncate);
    void dropHandle();
    // Reads count entry records from bytes into entries, their keys and texts left where
    // they are in bytes (which becomes data_). False when they do not fit.
    static bool readEntries(const QByteArray& bytes, bool indexedForm, int count, std::vector<Entry>& entries);
    bool treeDamaged() const;

    std::vector<Entry> entries_ { Entry {} };
    QByteArray data_;
    int count_ = 0;
    int capacity_ = 0;
    int root_ = -1;
    bool modified_ = false;
    bool indexed_ = false;
    QString fileName_;
    int handle_ = 0;
    std::unique_ptr<QFile> file_;
    qint64 fileLength_ = 0; // the open file's length, kept as it is written
    std::int32_t freeHead_ = 0;
    std::int32_t indexBlock_ = 0;
    bool readOnly_ = false;
    bool refused_ = false;
};

// Turns every CR LF of a text into RTF_NewLine (CR LF "\par ").
QString Convert_CRLF_To_RTF(const QString& text);

} // namespace interpstore
