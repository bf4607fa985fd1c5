/*
 * Keeps a map from keys to texts as a binary tree of entries and stores it in one of two file
 * forms. A plain file is held whole in memory and rewritten whole by WriteFile; an indexed file
 * stays open, its texts living in blocks that are read and written at once, while the tree reaches
 * the file only with WriteFile. Entries refer to one another by index and to their bytes by offset
 * into data_, so entries_ and data_ must change together. The decrypting lookups find a text the
 * same way, then pass the part after its heading to the scrambler.
 */
#include "interpstore/StringMap.h"

#include "core/AppState.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace interpstore {
namespace {

// The first four bytes of a file hold one of these two values and decide how OpenFile reads the
// rest; any other value is refused.
constexpr std::int32_t Plain_Signature = 0x4D530001;
constexpr std::int32_t Indexed_Signature = 0x49530001;
constexpr std::int32_t Max_Entries = 1000000;
// Blocks start no lower than this offset, clear of the 20 header bytes that writeHeader puts at
// the start.
constexpr std::int32_t First_Block = 64;
// Spare bytes in a new index block, so that some keys can be added before WriteFile has to move
// the index.
constexpr std::int32_t Index_Spare = 1024;
// A filled block is written in pieces of this size, so a large one needs no buffer of its full
// length.
constexpr qint64 Fill_Piece = 8192;
constexpr int Max_Steps = 64;
// Smallest entry records: links and key length, then a block offset (indexed) or a text
// length (plain).
constexpr int Indexed_Record_Min = 18;
constexpr int Plain_Record_Min = 16;
constexpr int Max_Short = std::numeric_limits<std::int16_t>::max();

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// <0, 0, >0 as a sorts before, equal to, after b, with ASCII letters compared without case.
int compareKeys(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        const auto x = static_cast<unsigned char>(foldAscii(a[k]));
        const auto y = static_cast<unsigned char>(foldAscii(b[k]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool sameText(QByteArrayView a, QByteArrayView b)
{
    return compareKeys(a, b) == 0;
}

// (lo + hi) / 2 rounded to the nearest whole number, halves to the even one.
int middle(int lo, int hi)
{
    // Summed in 64 bits, so large indexes cannot overflow. 0 and 3 give 1.5 and so 2; 0 and 5 give
    // 2.5 and also 2.
    const qint64 s = qint64(lo) + hi;
    qint64 m = s / 2;
    if (s % 2 != 0 && m % 2 != 0)
        m += 1;
    return int(m);
}

int nextFileNumber()
{
    static int number = 0;
    // Runs from 1 to 1000000 and starts again at 1. It cannot yield 0, which in handle_ means that
    // there is no file.
    number = number % 1000000 + 1;
    return number;
}

void putLong(QByteArray& bytes, std::int32_t v)
{
    // Lowest byte first, whatever the machine's own order; longAt puts the bytes together the same
    // way.
    for (int k = 0; k < 4; ++k)
        bytes.append(char((std::uint32_t(v) >> (8 * k)) & 0xFF));
}

void putShort(QByteArray& bytes, int v)
{
    bytes.append(char(v & 0xFF));
    bytes.append(char((v >> 8) & 0xFF));
}

std::int32_t longAt(const QByteArray& bytes, qsizetype offset)
{
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= std::uint32_t(static_cast<unsigned char>(bytes[offset + k])) << (8 * k);
    return std::int32_t(v);
}

int shortAt(const QByteArray& bytes, qsizetype offset)
{
    const auto lo = static_cast<unsigned char>(bytes[offset]);
    const auto hi = static_cast<unsigned char>(bytes[offset + 1]);
    // The cast brings back the sign: bytes FF FF give -1, which readEntries refuses as a length.
    return std::int16_t(std::uint16_t(lo | (hi << 8)));
}

void showLookupMessage()
{
    auto& s = InterpStore;
    if (s.Lookup_Message_Shown)
        return;
    s.Lookup_Message_Shown = true;
    platform::MsgBox(QStringLiteral("Please load interpretation files 8/9 before click here."), platform::vbOKOnly);
}

QString interpMapLookup(const QString& asp, bool rtf)
{
    // A key that is not found gives "" quietly. An exception, such as for a missing store or a
    // damaged or closed file, also gives "", but with the message.
    try {
        StringMap* map = InterpStore.Interp_Maps[0].get();
        if (!map)
            throw platform::RuntimeError(91, QStringLiteral("Object variable not set"));
        return rtf ? map->GetAt_Decrypt_RTF(asp) : map->GetAt_Decrypt(asp);
    } catch (const std::exception&) {
        showLookupMessage();
        return QString();
    }
}

} // namespace

QString Convert_CRLF_To_RTF(const QString& text)
{
    QString out = text;
    const QString& newline = core::Run.RTF_NewLine;
    qsizetype from = 0;
    while (true) {
        const qsizetype p = out.indexOf(QLatin1String("\r\n"), from);
        if (p < 0)
            break;
        out.replace(p, 2, newline);
        // Going on 2 characters after p keeps a replacement that itself begins with CR LF from
        // being found again, which would loop for ever.
        from = p + 2;
    }
    return out;
}

StringMap::StringMap() = default;

// Writes pending changes of an indexed store only; those of a plain store are lost unless
// WriteFile was called before. The catch is needed because an exception leaving a destructor ends
// the program.
StringMap::~StringMap()
{
    try {
        if (indexed_)
            WriteFile();
    } catch (const std::exception&) {
        // A store ending cannot report; its file keeps what was written before.
    }
    dropHandle();
}

// ---------------------------------------------------------------- file access

bool StringMap::hasFile() const
{
    return handle_ != 0;
}

void StringMap::requireWritable() const
{
    if (readOnly_)
        throw platform::RuntimeError(platform::errPathFileAccess);
}

void StringMap::corrupt() const
{
    throw platform::RuntimeError(
        Corrupt_Data_File_Error, QStringLiteral("Corrupt data file '") + fileName_ + QStringLiteral("'"));
}

QByteArray StringMap::readBytes(qint64 offset, qint64 length)
{
    if (!file_ || !file_->isOpen())
        throw platform::RuntimeError(platform::errBadFileName);
    // Tested against fileLength_, so an offset or length taken from a damaged file ends in the
    // corrupt-file error before anything is read.
    if (offset < 0 || length < 0 || offset + length > fileLength_ || !file_->seek(offset))
        corrupt();
    QByteArray bytes = file_->read(length);
    if (bytes.size() != length)
        corrupt();
    return bytes;
}

std::int32_t StringMap::readLong(qint64 offset)
{
    return longAt(readBytes(offset, 4), 0);
}

void StringMap::writeBytes(qint64 offset, const QByteArray& bytes)
{
    requireWritable();
    if (!file_ || !file_->isOpen())
        throw platform::RuntimeError(platform::errBadFileName);
    QString why;
    if (!file_->seek(offset) || !platform::writeAllTo(*file_, bytes.constData(), bytes.size(), &why))
        throw platform::RuntimeError(platform::errFileIo, why.isEmpty() ? file_->errorString() : why);
    // Keeps the known end of the file current without asking the file: AllocBlock appends there
    // and readBytes takes it as its bound.
    fileLength_ = std::max(fileLength_, offset + bytes.size());
}

void StringMap::writeLong(qint64 offset, std::int32_t value)
{
    QByteArray bytes;
    putLong(bytes, value);
    writeBytes(offset, bytes);
}

void StringMap::writeHeader()
{
    // The order fixes the offsets: signature 0, count 4, root 8, index block 12, free list 16.
    // OpenFile reads them there, and AllocBlock and FreeBlock write the long at 16 directly.
    QByteArray head;
    putLong(head, Indexed_Signature);
    putLong(head, count_);
    putLong(head, root_);
    putLong(head, indexBlock_);
    putLong(head, freeHead_);
    writeBytes(0, head);
}

// Returns true or throws. The members change only after the open has succeeded, so a failure
// leaves the file held so far in place.
bool StringMap::openHandle(const QString& path, bool truncate)
{
    auto file = std::make_unique<QFile>(path);
    QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (truncate)
        mode |= QIODevice::Truncate;
    if (!file->open(mode))
        throw platform::RuntimeError(platform::errPathFileAccess);
    fileLength_ = file->size();
    file_ = std::move(file);
    handle_ = nextFileNumber();
    return true;
}

void StringMap::dropHandle()
{
    if (file_)
        file_->close();
    file_.reset();
    handle_ = 0;
}

void StringMap::refuseLookups()
{
    // From now on decrypting raises the corrupt-file error instead of answering that a key is
    // absent, until an OpenFile succeeds and clears the mark.
    refused_ = true;
}

void StringMap::closeFile()
{
    // Unlike dropHandle this keeps file_ and handle_, so hasFile stays true and a later block read
    // raises errBadFileName instead of passing for an empty text.
    if (file_)
        file_->close();
}

// ---------------------------------------------------------------- blocks

std::int32_t StringMap::AllocBlock(std::int32_t size, bool fill)
{
    // A block is two longs and then its data. The first long is the capacity; the second is the
    // text length while the block is in use, and the offset of the next free block while it is
    // free. The first free block large enough is taken, otherwise a new one is added at the file's
    // end. 0 means that no block was made.
    if (!indexed_ || !hasFile())
        return 0;
    requireWritable();
    std::int32_t previous = 0;
    std::int32_t current = freeHead_;
    while (current != 0) {
        const std::int32_t capacity = readLong(current);
        const std::int32_t next = readLong(qint64(current) + 4);
        // The free list runs in ascending offsets. Insisting on that also guarantees that the walk
        // ends when a damaged file links back.
        if (next != 0 && next <= current)
            corrupt();
        if (capacity >= size) {
            // Overwrites the link, which is why next was read before. The capacity stays: a block
            // of 100 reused for 40 bytes still counts as 100 when it is freed again.
            writeLong(qint64(current) + 4, size);
            if (previous == 0) {
                freeHead_ = next;
                writeLong(16, next);
            } else {
                writeLong(qint64(previous) + 4, next);
            }
            return current;
        }
        previous = current;
        current = next;
    }
    // In an empty file the first block goes to 64 and its data to 72. Offsets are stored as signed
    // 32-bit numbers, hence the limit on the next line.
    const qint64 position = std::max<qint64>(fileLength_, First_Block);
    if (position + 8 + qint64(size) > std::numeric_limits<std::int32_t>::max())
        throw platform::RuntimeError(platform::errFileIo);
    QByteArray head;
    putLong(head, size);
    putLong(head, size);
    writeBytes(position, head);
    if (fill) {
        for (qint64 done = 0; done < size; done += Fill_Piece)
            writeBytes(position + 8 + done, QByteArray(int(std::min<qint64>(Fill_Piece, size - done)), ' '));
    }
    writeHeader();
    return std::int32_t(position);
}

std::int32_t StringMap::WriteBlock(const QByteArray& text)
{
    const std::int32_t offset = AllocBlock(std::int32_t(text.size()));
    // Offset 0 is the header's place and so can stand for "no block"; writing there would destroy
    // the header.
    if (offset != 0)
        writeBytes(qint64(offset) + 8, text);
    return offset;
}

QByteArray StringMap::ReadBlock(std::int32_t offset)
{
    if (offset == 0 || !hasFile())
        return {};
    // The used length, not the capacity, bounds the text; a reused block may hold old bytes behind
    // it.
    const std::int32_t length = readLong(qint64(offset) + 4);
    return readBytes(qint64(offset) + 8, length);
}

std::int32_t StringMap::BlockCapacity(std::int32_t offset)
{
    if (!hasFile())
        return 0;
    return readLong(offset);
}

// Links the block into the free list at its place by offset, which AllocBlock relies on. With 64
// and 300 free, freeing 200 stops at previous 64 and current 300, then links 64 to 200 and 200 to
// 300. Capacities stay as they are; neighbouring free blocks are not joined.
void StringMap::FreeBlock(std::int32_t offset)
{
    if (offset == 0 || !hasFile())
        return;
    requireWritable();
    std::int32_t previous = 0;
    std::int32_t current = freeHead_;
    while (current != 0 && current <= offset) {
        // Already free (the head itself, or linked from its predecessor): nothing changes.
        if (current == offset)
            return;
        const std::int32_t next = readLong(qint64(current) + 4);
        if (next != 0 && next <= current)
            corrupt();
        // The block is already in the list; linking it a second time would make it point to
        // itself.
        if (next == offset)
            return;
        previous = current;
        current = next;
    }
    if (previous == 0) {
        freeHead_ = offset;
        writeLong(16, offset);
    } else {
        writeLong(qint64(previous) + 4, offset);
    }
    writeLong(qint64(offset) + 4, current);
    modified_ = true;
}

// ---------------------------------------------------------------- tree

QByteArrayView StringMap::keyOf(const Entry& e) const
{
    // The view points into data_ and is good only until data_ grows or is replaced, so do not keep
    // it across a call of store.
    return QByteArrayView(data_.constData() + e.keyPos, e.keyLength);
}

QByteArray StringMap::textOf(const Entry& e) const
{
    return data_.mid(e.textPos, e.textLength);
}

std::int32_t StringMap::store(QByteArrayView bytes)
{
    // Positions are 32-bit, so data_ may not outgrow them. It is only appended to: a replaced text
    // stays behind unused until Clear or OpenFile replaces the buffer, but WriteFile copies just
    // what entries refer to.
    if (qint64(data_.size()) + bytes.size() > std::numeric_limits<std::int32_t>::max())
        throw platform::RuntimeError(platform::errOverflow);
    const auto position = std::int32_t(data_.size());
    data_.append(bytes);
    return position;
}

// Returns the index of the key's entry, or -1 when it is absent and create is false. A new key
// becomes a leaf below the last entry visited. The search may call ReBalance, which moves entries,
// so an index from an earlier call must not be used after this one.
int StringMap::FindNode(QByteArrayView key, bool create)
{
    int current = root_, parent = -1;
    for (int restarts = 0;; ++restarts) {
        current = root_;
        parent = -1;
        int steps = 0;
        bool rebalanced = false;
        // The range tests stop at a link that points outside the entries, and the step count ends
        // a circular path once balancing is no longer tried.
        while (current >= 0 && current < count_ && steps <= count_) {
            const int c = compareKeys(key, keyOf(entries_[std::size_t(current)]));
            if (c == 0)
                return current;
            parent = current;
            const Entry& e = entries_[std::size_t(current)];
            current = c > 0 ? e.right : e.left;
            // The 65th step starts a balancing, at most twice for one search; after that only the
            // loop's own bound applies.
            if (++steps > Max_Steps && restarts < 2) {
                // A deep (or, from a damaged file, circular) path: balance and search again.
                ReBalance();
                rebalanced = true;
                break;
            }
        }
        if (!rebalanced)
            break;
    }
    if (!create)
        return -1;
    // Checked only here, so searching a read-only store works and adding to it fails before
    // anything has changed.
    requireWritable();
    const int n = count_;
    ++count_;
    if (count_ > capacity_) {
        capacity_ += 64;
        // Grows by 64 entries at a time and may move them all, so references into entries_ do not
        // survive it.
        entries_.resize(std::size_t(capacity_) + 1);
    }
    Entry e;
    e.parent = parent;
    e.keyLength = std::int32_t(key.size());
    e.keyPos = store(key);
    entries_[std::size_t(n)] = e;
    if (root_ == -1 || parent < 0) {
        root_ = n;
    } else if (compareKeys(key, keyOf(entries_[std::size_t(parent)])) > 0) {
        entries_[std::size_t(parent)].right = n;
    } else {
        entries_[std::size_t(parent)].left = n;
    }
    modified_ = true;
    return n;
}

void StringMap::ReBalance()
{
    // Sorting moves the entries and leaves their links meaningless; BuildTree has to follow at
    // once, and it relies on the sorted order.
    SortNodes(0, count_ - 1);
    root_ = BuildTree(0, count_ - 1);
}

void StringMap::SortNodes(int lo, int hi)
{
    // Each pass partitions lo..hi round the middle entry, then sorts the smaller side by
    // recursion and the larger one in this loop (the depth stays logarithmic).
    while (hi - lo + 1 >= 2) {
        auto& e = entries_;
        if (hi - lo + 1 == 2) {
            if (compareKeys(keyOf(e[std::size_t(lo)]), keyOf(e[std::size_t(hi)])) > 0)
                std::swap(e[std::size_t(lo)], e[std::size_t(hi)]);
            return;
        }
        const int mid = middle(lo, hi);
        // The pivot is copied out and its place filled from lo, which leaves slot lo free for the
        // end. Its key view stays good because sorting moves entries, not the bytes in data_.
        const Entry pivot = e[std::size_t(mid)];
        const QByteArrayView pivotKey = keyOf(pivot);
        e[std::size_t(mid)] = e[std::size_t(lo)];
        int i = lo, j = hi + 1, k = lo + 1;
        bool equalRight = false;
        // Slots lo+1 to i hold smaller keys, slots j to hi larger ones, and k is at one edge of
        // the unsorted middle. B, D, A, C take A as pivot and come out as A, C, B, D.
        while (i < j - 1) {
            int c = compareKeys(keyOf(e[std::size_t(k)]), pivotKey);
            // Keys equal to the pivot's occur only in a damaged file: alternating their
            // side keeps the sort from degrading.
            if (c == 0) {
                c = equalRight ? 1 : -1;
                equalRight = !equalRight;
            }
            if (c > 0) {
                --j;
                std::swap(e[std::size_t(k)], e[std::size_t(j)]);
                k = j - 1;
            } else {
                ++i;
                std::swap(e[std::size_t(k)], e[std::size_t(i)]);
                k = i + 1;
            }
        }
        // Slot i holds the last of the smaller keys; moving it to lo frees i, the pivot's final
        // place between the two sides.
        e[std::size_t(lo)] = e[std::size_t(i)];
        e[std::size_t(i)] = pivot;
        if ((i - 1) - lo < hi - j) {
            SortNodes(lo, i - 1);
            lo = j;
        } else {
            SortNodes(j, hi);
            hi = i - 1;
        }
    }
}

// Makes the middle entry the parent of the middles of both halves and returns its index, or -1 for
// an empty range. Entries 0 to 6 get 3 on top with 1 and 5 below, so a million entries are about
// 20 levels deep.
int StringMap::BuildTree(int first, int last)
{
    if (first > last)
        return -1;
    const int m = middle(first, last);
    const int left = BuildTree(first, m - 1);
    entries_[std::size_t(m)].left = left;
    if (left >= 0)
        entries_[std::size_t(left)].parent = m;
    const int right = BuildTree(m + 1, last);
    entries_[std::size_t(m)].right = right;
    if (right >= 0)
        entries_[std::size_t(right)].parent = m;
    return m;
}

bool StringMap::treeDamaged() const
{
    // Also true for an empty store, whose root is -1; ReBalance then gives -1 again. Only the
    // range and presence of links are tested here, not the order of keys; a circular path is met
    // by the step count in FindNode.
    if (root_ < 0 || root_ > count_ - 1)
        return true;
    for (int k = 0; k < count_; ++k) {
        const Entry& e = entries_[std::size_t(k)];
        if (e.parent > count_ - 1 || e.left > count_ - 1 || e.right > count_ - 1)
            return true;
        if (e.parent == -1)
            return true; // root != -1 here: an entry without parent
    }
    return false;
}

// ---------------------------------------------------------------- members

void StringMap::Clear()
{
    // An indexed store's file is emptied at once, while a plain store's file keeps its content
    // until WriteFile.
    if (count_ == 0)
        return;
    if (indexed_ && hasFile()) {
        requireWritable();
        const int number = handle_;
        dropHandle();
        QFile::remove(fileName_);
        openHandle(fileName_, true);
        // openHandle took a new number; the old one is put back so that whoever knows the file by
        // it still finds it.
        handle_ = number;
        freeHead_ = 0;
        indexBlock_ = 0;
    }
    root_ = -1;
    count_ = capacity_ = 0;
    entries_.assign(1, Entry {});
    data_.clear();
    modified_ = true;
}

QString StringMap::GetAt(const QString& key)
{
    QString data;
    Lookup(key, &data);
    // A missing key and an empty text look the same here; Lookup tells them apart by its result.
    return data;
}

bool StringMap::Lookup(const QString& key, QString* Data)
{
    // Keys match without regard to the case of ASCII letters. When the key is absent, Data is left
    // as it was.
    const int n = FindNode(platform::toSingleByte(key), false);
    if (n < 0)
        return false;
    if (Data) {
        const Entry& e = entries_[std::size_t(n)];
        *Data = platform::fromSingleByte(indexed_ ? ReadBlock(e.block) : textOf(e));
    }
    return true;
}

void StringMap::SetAt(const QString& key, const QString& Data)
{
    // Comes before FindNode, which would otherwise find an existing key in a read-only store
    // without complaint.
    requireWritable();
    const QByteArray text = platform::toSingleByte(Data);
    const int n = FindNode(platform::toSingleByte(key), true);
    const Entry current = entries_[std::size_t(n)];
    if (indexed_) {
        if (!sameText(text, ReadBlock(current.block))) {
            // Freed before the new text is written, so that AllocBlock can hand out the same block
            // again if the text fits.
            FreeBlock(current.block);
            const std::int32_t block = WriteBlock(text);
            entries_[std::size_t(n)].block = block;
            modified_ = true;
        }
    } else if (!sameText(text, textOf(current))) {
        const std::int32_t position = store(text);
        Entry& e = entries_[std::size_t(n)];
        // Set only after store has succeeded: if it throws, the entry still refers to its former
        // text.
        e.textPos = position;
        e.textLength = std::int32_t(text.size());
        modified_ = true;
    }
}

void StringMap::setIsModified(bool newState)
{
    if (newState)
        modified_ = true;
    else if (!indexed_)
        modified_ = false;
}

void StringMap::WriteFile()
{
    if (!modified_)
        return;
    requireWritable();
    QByteArray records;
    for (int k = 0; k < count_; ++k) {
        const Entry& e = entries_[std::size_t(k)];
        // The records hold these lengths in 16 bits, at most 32767. An indexed text has a 32-bit
        // length in its block, so 40000 bytes fit there but not in a plain file. The error comes
        // before the index or the plain file is written.
        if (e.keyLength > Max_Short || (!indexed_ && e.textLength > Max_Short))
            throw platform::RuntimeError(platform::errOverflow);
        putLong(records, e.parent);
        putLong(records, e.left);
        putLong(records, e.right);
        putShort(records, e.keyLength);
        records += keyOf(e);
        if (indexed_) {
            putLong(records, e.block);
        } else {
            putShort(records, e.textLength);
            records += textOf(e);
        }
    }
    if (indexed_) {
        if (!hasFile())
            return;
        const std::int32_t need = std::int32_t(records.size());
        // An index that outgrew its block moves to a new one and its old block becomes free for
        // texts.
        if (indexBlock_ != 0 && BlockCapacity(indexBlock_) < need) {
            FreeBlock(indexBlock_);
            indexBlock_ = 0;
        }
        if (indexBlock_ == 0)
            indexBlock_ = AllocBlock(need + Index_Spare, true);
        // Follows the allocation because the header names the index block; written earlier it
        // would point to the former one.
        writeHeader();
        writeBytes(qint64(indexBlock_) + 8, records);
        file_->flush();
    } else {
        if (fileName_.isEmpty())
            throw platform::RuntimeError(platform::errBadFileName);
        // After a change from indexed to plain form the old handle is still open on this file; it
        // is released before the file is replaced whole.
        dropHandle();
        QByteArray bytes;
        putLong(bytes, Plain_Signature);
        putLong(bytes, count_);
        putLong(bytes, root_);
        platform::writeFileWhole(fileName_, bytes + records);
    }
    modified_ = false;
}

bool StringMap::readEntries(const QByteArray& bytes, bool indexedForm, int count, std::vector<Entry>& entries)
{
    const qint64 size = bytes.size();
    const qint64 smallest = indexedForm ? Indexed_Record_Min : Plain_Record_Min;
    // Tested before memory is taken for the entries, so a false count cannot ask for more than the
    // bytes could hold: 100 bytes hold at most 6 plain records.
    if (qint64(count) * smallest > size || size > std::numeric_limits<std::int32_t>::max())
        return false;
    entries.assign(std::size_t(count) + 1, Entry {});
    qint64 p = 0;
    for (int k = 0; k < count; ++k) {
        if (p + 14 > size)
            return false;
        Entry& e = entries[std::size_t(k)];
        e.parent = longAt(bytes, p);
        e.left = longAt(bytes, p + 4);
        e.right = longAt(bytes, p + 8);
        e.keyLength = shortAt(bytes, p + 12);
        p += 14;
        if (e.keyLength < 0 || p + e.keyLength > size)
            return false;
        // Positions count from the start of bytes, so the caller must keep this same buffer as
        // data_; the keys are not copied out.
        e.keyPos = std::int32_t(p);
        p += e.keyLength;
        if (indexedForm) {
            if (p + 4 > size)
                return false;
            e.block = longAt(bytes, p);
            p += 4;
        } else {
            if (p + 2 > size)
                return false;
            e.textLength = shortAt(bytes, p);
            p += 2;
            if (e.textLength < 0 || p + e.textLength > size)
                return false;
            e.textPos = std::int32_t(p);
            p += e.textLength;
        }
    }
    return true;
}

// Reads and checks the whole index before touching the store, so on false the content held so far
// remains. On success that content is replaced without being written: call WriteFile first if it
// has changes worth keeping.
bool StringMap::OpenFile(const QString& path, Access access)
{
    if (!platform::FileExists(path))
        return false;
    const bool readOnly = access == Access::ReadOnly;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        return false;
    const int number = nextFileNumber();
    // Set before the checks, so it changes even when the open fails later; handle_ takes the
    // number only when an indexed file is accepted.
    InterpStore.Interp_File_Number = number;
    const QByteArray head = file->read(20);
    if (head.size() < 12)
        return false;
    const std::int32_t signature = longAt(head, 0);
    const bool indexedForm = signature == Indexed_Signature;
    if (!indexedForm && signature != Plain_Signature)
        return false;
    const std::int32_t count = longAt(head, 4);
    if (count < 0 || count > Max_Entries)
        return false;
    const std::int32_t root = longAt(head, 8);
    std::int32_t indexBlock = 0, freeHead = 0;
    QByteArray records;
    if (indexedForm) {
        if (head.size() < 20)
            return false;
        indexBlock = longAt(head, 12);
        freeHead = longAt(head, 16);
        if (count > 0) {
            // The index block's data: its capacity, but no further than the file's end.
            const qint64 size = file->size();
            if (indexBlock < 20 || qint64(indexBlock) + 8 > size || !file->seek(indexBlock))
                return false;
            const QByteArray blockHead = file->read(8);
            if (blockHead.size() < 8)
                return false;
            const std::int32_t capacity = longAt(blockHead, 0);
            qint64 length = size - (qint64(indexBlock) + 8);
            if (capacity >= 0 && capacity < length)
                length = capacity;
            records = file->read(length);
        }
    } else if (file->seek(12)) {
        records = file->readAll();
    }
    // The store takes the file only once its records have all been read.
    std::vector<Entry> entries;
    if (!readEntries(records, indexedForm, count, entries))
        return false;
    dropHandle();
    entries_ = std::move(entries);
    // Becomes the buffer that the positions in entries_ count from, so the two are replaced
    // together.
    data_ = std::move(records);
    refused_ = false;
    count_ = count;
    capacity_ = count;
    fileName_ = path;
    indexed_ = indexedForm;
    readOnly_ = readOnly;
    root_ = root;
    freeHead_ = freeHead;
    indexBlock_ = indexBlock;
    // A plain file is fully in memory by now and closes when this function returns; an indexed one
    // stays open for its text blocks.
    if (indexedForm) {
        fileLength_ = file->size();
        file_ = std::move(file);
        handle_ = number;
    }
    if (treeDamaged())
        ReBalance();
    // Comes after ReBalance: a tree rebuilt on opening is no reason by itself to write the file.
    modified_ = false;
    return true;
}

void StringMap::setFileName(const QString& name)
{
    if (sameText(platform::toSingleByte(name), platform::toSingleByte(fileName_)))
        return;
    requireWritable();
    if (indexed_ && hasFile()) {
        // Brings the index in the old file up to date before it is copied. fileName_ must still be
        // the old name for that, so it changes last.
        WriteFile();
        dropHandle();
        platform::copyFile(fileName_, name);
        openHandle(name, false);
    } else if (indexed_) {
        // An indexed store without a file starts an empty one under the new name. A plain store
        // does nothing here; its next WriteFile uses the name.
        QFile::remove(name);
        freeHead_ = 0;
        indexBlock_ = 0;
        openHandle(name, true);
    }
    modified_ = true;
    fileName_ = name;
}

// Reads a text file in which a line "#key:" starts an entry and the lines up to the next "#" are
// its text. The store is emptied first, so it stays empty when the file cannot be opened.
bool StringMap::ImportAscii(const QString& path)
{
    Clear();
    platform::TextReader reader;
    try {
        reader = platform::TextReader::open(path);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    QString hashLine;
    // Lines before the first heading belong to no entry and are dropped.
    while (!reader.atEnd()) {
        hashLine = reader.lineInput();
        if (hashLine.startsWith(u'#'))
            break;
    }
    const QString crlf = QStringLiteral("\r\n");
    while (!reader.atEnd()) {
        // "# Tsun120mer :" becomes "Tsun120mer": the "#" goes, then blanks, the colon and the
        // blanks before it.
        QString key = platform::trimBlanks(hashLine.mid(1));
        if (key.endsWith(u':'))
            key = platform::trimBlanks(key.chopped(1));
        QString text;
        while (!reader.atEnd()) {
            const QString line = reader.lineInput();
            if (line.startsWith(u'#')) {
                // This heading belongs to the next entry and is kept for the next pass, since the
                // reader has already gone past it.
                hashLine = line;
                break;
            }
            text += line + crlf;
        }
        qsizetype start = 0;
        while (start < text.size() && text[start] == u' ')
            ++start;
        qsizetype end = text.size();
        while (end > start
            && (text[end - 1] == u'\r' || text[end - 1] == u'\n' || text[end - 1] == u'\t' || text[end - 1] == u' '))
            --end;
        // Blanks and line breaks at the end shrink to a single CR LF: "abc" followed by three line
        // breaks is kept with one.
        const bool trimmed = end < text.size();
        text = text.mid(start, end - start);
        if (trimmed)
            text += crlf;
        // A heading that begins "#!" is read over together with its text.
        if (!key.startsWith(u'!'))
            SetAt(key, text);
    }
    // Keys that arrive in sorted order would otherwise hang in one long chain.
    ReBalance();
    modified_ = true;
    return true;
}

void StringMap::setIndexed(bool newFormat)
{
    if (newFormat == indexed_)
        return;
    requireWritable();
    if (newFormat) {
        if (!fileName_.isEmpty()) {
            dropHandle();
            // The named file is emptied at once; until the next WriteFile it holds text blocks but
            // no index.
            QFile::remove(fileName_);
            openHandle(fileName_, true);
        }
        // Must be set before the loop, because AllocBlock gives no block while the store counts as
        // plain.
        indexed_ = true;
        freeHead_ = 0;
        indexBlock_ = 0;
        for (int k = 0; k < count_; ++k) {
            Entry& e = entries_[std::size_t(k)];
            e.block = WriteBlock(textOf(e));
            e.textLength = 0;
        }
    } else {
        for (int k = 0; k < count_; ++k) {
            Entry& e = entries_[std::size_t(k)];
            // Brings each text into memory. The file on disk keeps its indexed form until
            // WriteFile replaces it.
            const QByteArray text = ReadBlock(e.block);
            e.textPos = store(text);
            e.textLength = std::int32_t(text.size());
            e.block = 0;
        }
        indexed_ = false;
    }
    modified_ = true;
}

QStringList StringMap::keys() const
{
    QStringList out;
    // Keys come in the order of entries_: sorted after a ReBalance, with later additions at the
    // end.
    for (int k = 0; k < count_; ++k)
        out << platform::fromSingleByte(keyOf(entries_[std::size_t(k)]).toByteArray());
    return out;
}

// ---------------------------------------------------------------- decrypting lookups

QString StringMap::decrypting(const QString& key, bool rtf)
{
    if (refused_)
        corrupt();
    const int n = FindNode(platform::toSingleByte(key), false);
    if (n < 0)
        return QString();
    const Entry& e = entries_[std::size_t(n)];
    // A plain store that may be written gives its text as stored; an indexed or a read-only one
    // goes through the decoder.
    if (!indexed_ && !readOnly_)
        return platform::fromSingleByte(textOf(e));
    const QString text = platform::fromSingleByte(indexed_ ? ReadBlock(e.block) : textOf(e));
    // p is the 1-based position of "]", and p + 2 skips the CR LF after it. In "[SUN]", CR LF,
    // "abc", p is 5 and the body starts at index 7. Without "]" the result is just a line break.
    const qsizetype p = text.indexOf(u']') + 1;
    const QString body = p > 0 ? text.mid(p + 2) : QString();
    // The key as asked for serves as the seed; workingKey upper-cases it, so a lookup in other
    // letter case decodes alike. Decoding must precede the RTF conversion, which could change the
    // length and so the key positions.
    const QString decoded = Decrypt_Interpretation_Text(body, key);
    const auto& run = core::Run;
    return rtf ? text.left(p) + run.RTF_NewLine + Convert_CRLF_To_RTF(decoded) : text.left(p) + run.CRLF + decoded;
}

QString StringMap::GetAt_Decrypt_RTF(const QString& key)
{
    return decrypting(key, true);
}

QString StringMap::GetAt_Decrypt(const QString& key)
{
    return decrypting(key, false);
}

QString StringMap::Interpretation_Decrypt_RTF(const QString& asp, std::int16_t)
{
    // Looks in Interp_Maps number 0 whatever number is passed, not in the entries of this object.
    return interpMapLookup(asp, true);
}

QString StringMap::Interpretation_Decrypt(const QString& asp, std::int16_t)
{
    return interpMapLookup(asp, false);
}

} // namespace interpstore
