/*
 * Reads TMX and TSX text into the plain structures of TmxMap.h, pulling it once from front to back
 * through QXmlStreamReader. The methods that read an element start with the stream on its start
 * tag, take the attributes first, and on success leave the stream on its end tag, so that the
 * caller's loop goes on with the next sibling. A false return is passed up to ReadMap or ReadTsx,
 * where Outcome turns the kept error into a Result. Sizes, limits and the kinds of elements are
 * checked here, while layer names, property names and gids are handed on as found.
 */
#include "exchange/TmxMap.h"

#include <QXmlStreamReader>
#include <cmath>

#include "exchange/TiledMapping.h"
#include "exchange/TmxTileData.h"
#include "files/MessageText.h"
#include "level/GameRules.h"

namespace LevelEditor {

namespace {

// The tiles of one layer, 90 x 90 = 8100; both forms of tile data are read against this number.
constexpr std::size_t kMapTiles = kGridSize * kGridSize;

// Serves one parse: the stream position, error_ and objects_ carry over from call to call and are
// not set back.
class TmxReader {
public:
    explicit TmxReader(const QByteArray& text) : xml_(text) {}

    Result ReadMap(TmxMap& map);
    Result ReadTsx(TmxTileset& tileset);

private:
    // Keeps the first message and ignores later ones. It returns false so that a caller can fail
    // in one statement. The line is where the stream stands now, so it must be called before
    // reading on if the message is about the current tag.
    bool Fail(const QString& what) {
        if (error_.isEmpty()) {
            error_ = QString("line %1: %2").arg(xml_.lineNumber()).arg(what);
        }
        return false;
    }
    // The error of the XML itself, else the first thing found wrong.
    Result Outcome() const {
        // Asked first because methods stopped by broken XML return false without leaving a message
        // in error_.
        if (xml_.hasError()) {
            return Result::Failure(
                QString("line %1: not valid XML: %2")
                    .arg(xml_.lineNumber())
                    .arg(Quoted(xml_.errorString(), 160)));  // it may quote the text
        }
        return error_.isEmpty() ? Result() : Result::Failure(error_);
    }
    bool RootIs(const char* name);
    // An absent attribute and an empty one both give an empty string; code that must tell them
    // apart asks hasAttribute.
    QString Attribute(const char* name) const {
        return xml_.attributes().value(QLatin1String(name)).toString();
    }
    bool IntAttribute(const char* name, int& out, bool required = true);
    bool GidAttribute(const char* name, std::uint32_t& out);
    bool DoubleAttribute(const char* name, double& out);
    bool OptionalDoubleAttribute(const char* name, std::optional<double>& out);
    bool VisibleAttribute() const;
    bool ExpectInt(const char* name, int expected, const char* what);
    bool SkipElement();
    bool ReadPropertyText(QString& value);
    bool ReadLayerView(TmxLayerView& view);

    bool ReadMapAttributes();
    bool ReadMapChild(TmxMap& map);
    bool ReadProperties(std::vector<TmxProperty>& properties);
    bool ReadTilesetAttributes(TmxTileset& tileset);
    bool ReadTilesetReference(TmxMap& map);
    bool ReadTileLayer(TmxMap& map);
    bool ReadTileData(TmxTileLayer& layer);
    bool ReadXmlTiles(TmxTileLayer& layer);
    bool ReadObjectLayer(TmxMap& map);
    bool ReadObject(TmxObjectLayer& layer);

    QXmlStreamReader xml_;
    QString error_;
    int objects_ = 0;  // in the whole map
};

bool TmxReader::RootIs(const char* name) {
    if (!xml_.readNextStartElement()) {
        // Broken XML leaves no message here, since Outcome takes it from the stream; Fail is for
        // well-formed reading that finds no element.
        return xml_.hasError() ? false : Fail(QString("no <%1> element").arg(name));
    }
    if (xml_.name() != QLatin1String(name)) {
        return Fail(QString("expected <%1>, found <%2>").arg(name, Quoted(xml_.name())));
    }
    return true;
}

// A null view stands for an absent attribute, which gets its own message. When the text is no
// integer, out has already been overwritten with 0, so a caller must not go on with it after
// false.
bool TmxReader::IntAttribute(const char* name, int& out, bool required) {
    const QStringView text = xml_.attributes().value(QLatin1String(name));
    if (text.isNull() && !required) {
        return true;
    }
    bool ok = false;
    out = text.toInt(&ok);
    if (!ok) {
        return Fail(text.isNull() ? QString("<%1> has no %2").arg(xml_.name().toString(), name)
                                  : QString("%1 \"%2\" is no integer").arg(name, Quoted(text)));
    }
    return true;
}

// Reads the full 32 unsigned bits, because Tiled keeps the flip flags of a tile in the top bits of
// its gid: 2147483649 is tile 1 flipped horizontally and would not fit an int. The flags stay in
// out. An absent attribute fails too, so callers for whom it is optional test for it first.
bool TmxReader::GidAttribute(const char* name, std::uint32_t& out) {
    const QStringView text = xml_.attributes().value(QLatin1String(name));
    bool ok = false;
    out = text.toUInt(&ok);
    return ok ? true : Fail(QString("%1 \"%2\" is no tile number").arg(name, Quoted(text)));
}

// When the attribute is absent, out keeps the value it came with, so callers must have set a
// default.
bool TmxReader::DoubleAttribute(const char* name, double& out) {
    const QStringView text = xml_.attributes().value(QLatin1String(name));
    if (text.isNull()) {
        return true;  // Tiled leaves out a position or rotation of 0
    }
    bool ok = false;
    out = text.toDouble(&ok);
    if (!ok || !std::isfinite(out)) {
        return Fail(QString("%1 \"%2\" is no number").arg(name, Quoted(text)));
    }
    return true;
}

// Keeps "not given" apart from 0: an absent width leaves out without a value, while width="0"
// gives it the value 0.
bool TmxReader::OptionalDoubleAttribute(const char* name, std::optional<double>& out) {
    if (!xml_.attributes().hasAttribute(QLatin1String(name))) {
        return true;
    }
    double value = 0;
    if (!DoubleAttribute(name, value)) {
        return false;
    }
    out = value;
    return true;
}

// As Tiled reads it: "0" hides, any other integer shows, and anything else changes nothing.
bool TmxReader::VisibleAttribute() const {
    bool ok = false;
    const int visible = xml_.attributes().value(QLatin1String("visible")).toInt(&ok);
    return !ok || visible != 0;
}

// what completes the message: a width of 100 yields "width is 100; a level's width in tiles is
// 90". The attribute is required.
bool TmxReader::ExpectInt(const char* name, int expected, const char* what) {
    int value = 0;
    if (!IntAttribute(name, value)) {
        return false;
    }
    if (value != expected) {
        return Fail(QString("%1 is %2; %3 is %4").arg(name).arg(value).arg(what).arg(expected));
    }
    return true;
}

// Skips the element just begun and all it holds, in a loop rather than by recursion, so that no
// depth of nesting can exhaust the stack; nesting deeper than Tiled writes is refused.
bool TmxReader::SkipElement() {
    // Noted now, as the stream may be many lines further on when the nesting is found too deep.
    const qint64 start = xml_.lineNumber();
    int depth = 1;
    while (depth > 0 && !xml_.atEnd()) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        // depth counts the element just begun as 1, so an element holding a child and a grandchild
        // goes 2, 3, 2, 1, 0. The token test must stay in front, so that depth grows on start tags
        // alone.
        if (token == QXmlStreamReader::StartElement && ++depth > kMostTmxNesting) {
            return Fail(QString("elements nested more than %1 deep in the element of line %2; "
                                "Tiled writes no such map")
                            .arg(kMostTmxNesting)
                            .arg(start));
        }
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Broken or cut-off XML also ends the loop, with depth still above 0.
    return !xml_.hasError();
}

// The text of a property without a value attribute: a multi-line string. A class value holds
// nested properties instead, which nothing of a level reads: they are skipped, and the
// property's type ("class") is what the reader of levels refuses.
bool TmxReader::ReadPropertyText(QString& value) {
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
            case QXmlStreamReader::Characters:
                // The stream may deliver one text in several pieces, so they are appended.
                value += xml_.text();
                break;
            case QXmlStreamReader::StartElement:
                // This consumes the nested element with its end tag, so an end tag seen by the
                // loop is that of the property itself.
                if (!SkipElement()) {
                    return false;
                }
                break;
            case QXmlStreamReader::EndElement:
                return true;
            default:
                break;
        }
    }
    return false;  // the text ended inside the element: the XML error says so
}

// Absent offsets leave the values that view starts with.
bool TmxReader::ReadLayerView(TmxLayerView& view) {
    view.visible = VisibleAttribute();
    return DoubleAttribute("offsetx", view.offsetX) && DoubleAttribute("offsety", view.offsetY);
}

// Runs before any child is read, so the layers can rely on a grid of kGridSize by kGridSize. A
// missing orientation is refused like a wrong one, but a missing infinite attribute counts as a
// finite map.
bool TmxReader::ReadMapAttributes() {
    const QString orientation = Attribute("orientation");
    if (orientation != "orthogonal") {
        return Fail(
            QString("orientation \"%1\"; a level is an orthogonal map").arg(Quoted(orientation)));
    }
    if (Attribute("infinite") == "1") {
        return Fail("an infinite map; a level is a map of 90 x 90 tiles");
    }
    return ExpectInt("width", kGridSize, "a level's width in tiles") &&
           ExpectInt("height", kGridSize, "a level's height in tiles") &&
           ExpectInt("tilewidth", kTiledTileSize, "a cell's width in pixels") &&
           ExpectInt("tileheight", kTiledTileSize, "a cell's height in pixels");
}

// Fills map while reading, so after a failure it holds whatever came before the faulty place.
Result TmxReader::ReadMap(TmxMap& map) {
    if (RootIs("map") && ReadMapAttributes()) {
        while (xml_.readNextStartElement()) {
            if (!ReadMapChild(map)) {
                break;
            }
        }
    }
    return Outcome();
}

bool TmxReader::ReadMapChild(TmxMap& map) {
    // A view into the stream's own data, not a copy: it must not be used once the stream has moved
    // on. The branches that read further return at once.
    const QStringView name = xml_.name();
    if (name == u"properties") {
        return ReadProperties(map.properties);
    }
    if (name == u"tileset") {
        return ReadTilesetReference(map);
    }
    if (name == u"layer") {
        return ReadTileLayer(map);
    }
    if (name == u"objectgroup") {
        return ReadObjectLayer(map);
    }
    if (name == u"editorsettings") {
        return SkipElement();
    }
    if (name == u"group" || name == u"imagelayer") {
        return Fail(QString("a layer of kind <%1>; a level has only its tile layer and object "
                            "layers, none inside groups")
                        .arg(name.toString()));
    }
    // An unknown element is refused rather than skipped, so that a part of the map is not lost
    // without notice.
    return Fail(QString("unexpected <%1> in <map>").arg(Quoted(name)));
}

// Appends to properties, so a second properties element of the same parent adds to the first and
// shares its limit.
bool TmxReader::ReadProperties(std::vector<TmxProperty>& properties) {
    while (xml_.readNextStartElement()) {
        if (xml_.name() != u"property") {
            return Fail(QString("unexpected <%1> in <properties>").arg(Quoted(xml_.name())));
        }
        // Tested before adding, so exactly kMostTmxProperties entries are still accepted.
        if (properties.size() == static_cast<std::size_t>(kMostTmxProperties)) {
            return Fail(QString("more than %1 properties; no part of a level has more")
                            .arg(kMostTmxProperties));
        }
        TmxProperty property;
        property.line = xml_.lineNumber();
        property.name = Attribute("name");
        property.type = Attribute("type");
        // TMX leaves the type out for strings; filling it in spares later code a second case.
        if (property.type.isEmpty()) {
            property.type = QStringLiteral("string");
        }
        // Presence decides, not content: value="" is an empty string, and the text inside the
        // element is then not looked at.
        if (xml_.attributes().hasAttribute(QLatin1String("value"))) {
            property.value = Attribute("value");
            if (!SkipElement()) {
                return false;
            }
        } else if (!ReadPropertyText(property.value)) {
            return false;
        }
        properties.push_back(std::move(property));
    }
    return !xml_.hasError();
}

// Serves both the root of a TSX file and a tileset embedded in a map. The three numbers are
// required; the name and the alignment may come out empty.
bool TmxReader::ReadTilesetAttributes(TmxTileset& tileset) {
    tileset.name = Attribute("name");
    tileset.objectAlignment = Attribute("objectalignment");
    return IntAttribute("tilewidth", tileset.tileWidth) &&
           IntAttribute("tileheight", tileset.tileHeight) &&
           IntAttribute("tilecount", tileset.tileCount);
}

bool TmxReader::ReadTilesetReference(TmxMap& map) {
    if (map.tilesets.size() == static_cast<std::size_t>(kMostTmxTilesets)) {
        return Fail(QString("more than %1 tilesets; a level uses two").arg(kMostTmxTilesets));
    }
    TmxTilesetReference reference;
    reference.line = xml_.lineNumber();
    int firstGid = 0;
    if (!IntAttribute("firstgid", firstGid)) {
        return false;
    }
    // Gid 0 is the empty cell, so no tileset can begin there. The check also keeps the conversion
    // to unsigned below from turning a negative number into a huge one.
    if (firstGid < 1) {
        return Fail(QString("firstgid %1 is below 1").arg(firstGid));
    }
    reference.firstGid = static_cast<std::uint32_t>(firstGid);
    reference.source = Attribute("source");
    // Without a source the tileset is embedded and its attributes are on this same tag, so they
    // must be read before SkipElement moves on. With a source, embedded stays as it was created.
    if (reference.source.isEmpty() && !ReadTilesetAttributes(reference.embedded)) {
        return false;
    }
    map.tilesets.push_back(std::move(reference));
    return SkipElement();  // the image and tiles: the game's pictures are known
}

bool TmxReader::ReadTileLayer(TmxMap& map) {
    TmxTileLayer layer;
    layer.line = xml_.lineNumber();
    layer.name = Attribute("name");
    // Each tile layer takes a map's worth of tiles in memory, whatever little text it took.
    if (map.tileLayers.size() == static_cast<std::size_t>(kMostTmxTileLayers)) {
        return Fail(QString("a second tile layer \"%1\"; a level has one, \"%2\"")
                        .arg(Quoted(layer.name), kTilesLayer));
    }
    if (!ExpectInt("width", kGridSize, "a level's width in tiles") ||
        !ExpectInt("height", kGridSize, "a level's height in tiles") ||
        !ReadLayerView(layer.view)) {
        return false;
    }
    while (xml_.readNextStartElement()) {
        if (xml_.name() == u"data") {
            // Filled gids mark that a data element was already read; a second one would otherwise
            // mix with or replace the first.
            if (!layer.gids.empty()) {
                return Fail("a second <data> in one layer");
            }
            if (!ReadTileData(layer)) {
                return false;
            }
        } else if (!SkipElement()) {  // the layer's own properties mean nothing to the game
            return false;
        }
    }
    if (layer.gids.empty()) {
        return Fail(QString("layer \"%1\" has no <data>").arg(Quoted(layer.name)));
    }
    map.tileLayers.push_back(std::move(layer));
    return !xml_.hasError();
}

bool TmxReader::ReadTileData(TmxTileLayer& layer) {
    const QString encoding = Attribute("encoding");
    const QString compression = Attribute("compression");
    // No encoding means that the tiles are child elements rather than text.
    if (encoding.isEmpty()) {
        return ReadXmlTiles(layer);
    }
    // Taken before readElementText, which leaves the stream at the end tag, in CSV usually some 90
    // lines further down.
    const qint64 line = xml_.lineNumber();
    // Any element inside encoded data becomes an XML error, which Outcome then reports.
    const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml_.hasError()) {
        return false;
    }
    const Result decoded = DecodeTmxTileData(encoding, compression, text, kMapTiles, layer.gids);
    if (!decoded) {
        // Set directly, because Fail would name the line where the data ends. No earlier message
        // can be lost, as a failure would have stopped the reading.
        error_ = QString("line %1: layer \"%2\": %3")
                     .arg(line)
                     .arg(Quoted(layer.name), decoded.Message());
        return false;
    }
    return true;
}

// The oldest form, which Tiled still reads and writes: one <tile gid="..."/> per cell.
bool TmxReader::ReadXmlTiles(TmxTileLayer& layer) {
    layer.gids.reserve(kMapTiles);
    while (xml_.readNextStartElement()) {
        if (xml_.name() != u"tile") {
            return Fail(QString("unexpected <%1> in <data>").arg(Quoted(xml_.name())));
        }
        // Tested before adding, so gids does not grow beyond kMapTiles however many tile elements
        // follow.
        if (layer.gids.size() == kMapTiles) {
            return Fail(QString("more than %1 tiles").arg(kMapTiles));
        }
        // A tile element without a gid is an empty cell and counts as 0.
        std::uint32_t gid = 0;
        if (xml_.attributes().hasAttribute(QLatin1String("gid")) && !GidAttribute("gid", gid)) {
            return false;
        }
        layer.gids.push_back(gid);
        if (!SkipElement()) {
            return false;
        }
    }
    // After an XML error the count is short merely because the reading stopped, so it is not
    // reported as a fault of its own.
    if (!xml_.hasError() && layer.gids.size() != kMapTiles) {
        return Fail(QString("expected %1 tiles, found %2").arg(kMapTiles).arg(layer.gids.size()));
    }
    return !xml_.hasError();
}

// The layer is built locally and moved into map once it has been read to its end, so a layer that
// fails midway is not added.
bool TmxReader::ReadObjectLayer(TmxMap& map) {
    TmxObjectLayer layer;
    layer.line = xml_.lineNumber();
    layer.name = Attribute("name");
    if (!ReadLayerView(layer.view)) {
        return false;
    }
    while (xml_.readNextStartElement()) {
        if (xml_.name() == u"object") {
            if (!ReadObject(layer)) {
                return false;
            }
        } else if (!SkipElement()) {  // the layer's own properties mean nothing to the game
            return false;
        }
    }
    map.objectLayers.push_back(std::move(layer));
    return !xml_.hasError();
}

bool TmxReader::ReadObject(TmxObjectLayer& layer) {
    TmxObject object;
    object.line = xml_.lineNumber();
    // Counted across all object layers, so spreading objects over many layers does not get round
    // the limit.
    if (++objects_ > kMostTmxObjects) {
        return Fail(QString("more than %1 objects; a level holds at most one per layer in "
                            "each cell")
                        .arg(kMostTmxObjects));
    }
    if (xml_.attributes().hasAttribute(QLatin1String("template"))) {
        return Fail(
            "an object from a template; detach it in Tiled first (or export with "
            "--detach-templates)");
    }
    // Tells a tile object from a drawn shape; the value of gid alone would not separate an absent
    // gid from gid="0".
    object.hasGid = xml_.attributes().hasAttribute(QLatin1String("gid"));
    // All attributes must be taken before the loop below, since moving to a child replaces what
    // attributes() returns. The id is required, while x, y and rotation keep their defaults when
    // absent.
    if (!IntAttribute("id", object.id) || (object.hasGid && !GidAttribute("gid", object.gid)) ||
        !DoubleAttribute("x", object.x) || !DoubleAttribute("y", object.y) ||
        !OptionalDoubleAttribute("width", object.width) ||
        !OptionalDoubleAttribute("height", object.height) ||
        !DoubleAttribute("rotation", object.rotation)) {
        return false;
    }
    object.visible = VisibleAttribute();
    while (xml_.readNextStartElement()) {
        if (xml_.name() == u"properties") {
            if (!ReadProperties(object.properties)) {
                return false;
            }
        } else {
            // Tiled marks an ellipse, a point, a polygon or a text by a child element of that
            // name; a plain rectangle has none and leaves shape as it was. If there are several,
            // the last one counts.
            object.shape = xml_.name().toString();
            if (!SkipElement()) {
                return false;
            }
        }
    }
    layer.objects.push_back(std::move(object));
    return !xml_.hasError();
}

Result TmxReader::ReadTsx(TmxTileset& tileset) {
    if (RootIs("tileset") && ReadTilesetAttributes(tileset)) {
        // Nothing inside is kept, but passing over it finds XML errors further down in the text.
        SkipElement();  // a failure is kept for Outcome
    }
    return Outcome();
}

}  // namespace

// Each call has its own reader, so calls share no state. Tilesets, layers and properties are
// appended to map, which should therefore come in empty.
Result ParseTmxMap(const QByteArray& text, TmxMap& map) {
    return TmxReader(text).ReadMap(map);
}

Result ParseTsxTileset(const QByteArray& text, TmxTileset& tileset) {
    return TmxReader(text).ReadTsx(tileset);
}

}  // namespace LevelEditor
