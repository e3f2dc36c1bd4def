/*
 * Turns the JSON text of a skeleton into a SkeletonData, or throws a SkeletonFormatError that says
 * where the text is wrong. LoadSkeletonFile reads the text and passes it to ParseSkeleton, which
 * builds the JSON tree and runs a Parser over it. The Parser fills the data section by section and
 * resolves names to indices against what earlier sections have stored, so the order of the
 * sections matters. Reader does the typed access to members, and each path handed along with a
 * value exists for its error messages. A failure leaves by exception, so callers get a complete
 * skeleton or none.
 */
#include "engine/animation/SkeletonJson.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"

namespace engine {

using nlohmann::json;

// The base class is built first, so the message is formatted from the arguments before they are
// moved into the members. An empty path is shown as "/" in the message, while Path() still returns
// it empty.
SkeletonFormatError::SkeletonFormatError(std::string file, std::string path, std::string problem)
    : std::runtime_error(fmt::format("{}: {}: {}", file, path.empty() ? "/" : path, problem)),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

namespace {

// Walks the document keeping the JSON pointer of where it is, for the error messages.
class Reader {
 public:
  // Keeps a reference, not a copy: the name must outlive the reader. The sourceName of
  // ParseSkeleton does, as the Parser lives only within that call.
  explicit Reader(const std::string& file) : file_(file) {}

  // Being noreturn is relied on: callers use the value they checked straight after, and KeyCurve
  // ends in a call to this instead of a return.
  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw SkeletonFormatError(file_, path, problem);
  }

  // Escapes a key as JSON pointers require: "a/b~c" becomes "a~1b~0c". Going through the key once,
  // character by character, keeps the "~" written for a "/" from being escaped again.
  static std::string Join(const std::string& path, std::string_view key) {
    std::string escaped;
    for (char c : key) {
      if (c == '~')
        escaped += "~0";
      else if (c == '/')
        escaped += "~1";
      else
        escaped += c;
    }
    return path + "/" + escaped;
  }
  static std::string Join(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
  }

  const json& Object(const json& v, const std::string& path) const {
    if (!v.is_object()) Fail(path, "expected an object");
    return v;
  }
  const json& Array(const json& v, const std::string& path) const {
    if (!v.is_array()) Fail(path, "expected an array");
    return v;
  }
  // Optional member; null when absent.
  const json* Member(const json& obj, std::string_view key) const {
    // A member set to null is present, not absent. "x": null therefore fails the type check of
    // Number instead of taking the fallback.
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  // The fallback is returned only when the member is absent; a member of the wrong type is an
  // error, never a silent default.
  float Number(const json& obj, const std::string& path, std::string_view key, float fallback,
               bool required = false) const {
    const json* v = Member(obj, key);
    if (!v) {
      if (required) Fail(Join(path, key), "missing number");
      return fallback;
    }
    if (!v->is_number()) Fail(Join(path, key), "expected a number");
    // The check follows the narrowing to float because a value can be finite as a double and still
    // not fit: 1e39 turns infinite here and is refused.
    float f = v->get<float>();
    if (!std::isfinite(f)) Fail(Join(path, key), "number out of range");
    return f;
  }
  int Integer(const json& obj, const std::string& path, std::string_view key, int fallback) const {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    // The test is on how the number is written: 2 passes, but 2.0 is held as a floating-point
    // value and is refused.
    if (!v->is_number_integer()) Fail(Join(path, key), "expected an integer");
    return v->get<int>();
  }
  // `required` only asks for the member to be there; an empty text still passes. Callers that need
  // more test for it themselves, as Name does.
  std::string String(const json& obj, const std::string& path, std::string_view key,
                     const std::string& fallback, bool required = false) const {
    const json* v = Member(obj, key);
    if (!v) {
      if (required) Fail(Join(path, key), "missing text");
      return fallback;
    }
    if (!v->is_string()) Fail(Join(path, key), "expected a text");
    return v->get<std::string>();
  }
  std::string Name(const json& obj, const std::string& path) const {
    std::string n = String(obj, path, "name", "", true);
    if (n.empty()) Fail(Join(path, "name"), "name is empty");
    return n;
  }
  Color ColorValue(const json& obj, const std::string& path, std::string_view key,
                   Color fallback) const {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    Color c;
    // The type is tested first because get<std::string>() on another type would throw a JSON
    // exception, which carries neither the file nor the path.
    if (!v->is_string() || !Color::Parse(v->get<std::string>(), c))
      Fail(Join(path, key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
  }
  float NonNegative(const json& obj, const std::string& path, std::string_view key,
                    float fallback) const {
    float f = Number(obj, path, key, fallback);
    if (f < 0) Fail(Join(path, key), "must not be negative");
    return f;
  }

 private:
  // Refers to the string given to the constructor.
  const std::string& file_;
};

// Fills one SkeletonData by appending to its lists. It expects them to be empty at the start,
// because bone and slot indices are taken from the position in the JSON array.
class Parser {
 public:
  Parser(const std::string& file, SkeletonData& out) : r_(file), d_(out) {}

  // Reads the sections in order of need, whatever their order in the text. Slots name bones, skins
  // name slots, constraints name bones, animations name all of these and events, and mixes name
  // animations. Moving a section before one it refers to would make valid names unknown. Only
  // "bones" must be present.
  void Parse(const json& root) {
    r_.Object(root, "");
    if (const json* s = r_.Member(root, "skeleton")) {
      r_.Object(*s, "/skeleton");
      d_.name = r_.String(*s, "/skeleton", "name", "");
      d_.defaultMix = r_.NonNegative(*s, "/skeleton", "defaultMix", 0);
    }
    const json* bones = r_.Member(root, "bones");
    if (!bones) r_.Fail("/bones", "missing: a skeleton needs at least one bone");
    ParseBones(r_.Array(*bones, "/bones"));
    if (const json* slots = r_.Member(root, "slots")) ParseSlots(r_.Array(*slots, "/slots"));
    if (const json* skins = r_.Member(root, "skins")) ParseSkins(r_.Array(*skins, "/skins"));
    // Runs even when there is no "skins" section: a slot that names a set-up attachment is then
    // refused, as no skin can supply it.
    CheckSetupAttachments();
    if (const json* cs = r_.Member(root, "constraints"))
      ParseConstraints(r_.Array(*cs, "/constraints"));
    if (const json* events = r_.Member(root, "events")) ParseEvents(r_.Object(*events, "/events"));
    if (const json* anims = r_.Member(root, "animations"))
      ParseAnimations(r_.Object(*anims, "/animations"));
    if (const json* mixes = r_.Member(root, "mixes")) ParseMixes(r_.Array(*mixes, "/mixes"));
  }

 private:
  // Looks each parent up among the bones already stored, so a parent's index is below its child's.
  // That rules out cycles and a bone being its own parent, and lets IsDescendant walk upwards
  // without a check for loops.
  void ParseBones(const json& arr) {
    if (arr.empty()) r_.Fail("/bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < arr.size(); ++i) {
      std::string p = Reader::Join("/bones", i);
      const json& b = r_.Object(arr[i], p);
      BoneData bd;
      bd.name = r_.Name(b, p);
      if (d_.FindBoneIndex(bd.name) >= 0)
        r_.Fail(Reader::Join(p, "name"), "duplicate bone \"" + bd.name + "\"");
      bd.index = static_cast<int>(i);
      std::string parent = r_.String(b, p, "parent", "");
      // An empty parent counts as none. The first bone cannot name one either, as the list is
      // still empty and the lookup fails, so bone 0 is the single root.
      if (parent.empty()) {
        if (i != 0)
          r_.Fail(Reader::Join(p, "parent"), "only the first bone may be without a parent");
      } else {
        bd.parent = d_.FindBoneIndex(parent);
        if (bd.parent < 0)
          r_.Fail(Reader::Join(p, "parent"),
                  "unknown bone \"" + parent + "\" (parents come first)");
      }
      // Members left out give a pose that changes nothing: no offset, no rotation and a scale of
      // 1.
      bd.x = r_.Number(b, p, "x", 0);
      bd.y = r_.Number(b, p, "y", 0);
      bd.rotation = r_.Number(b, p, "rotation", 0);
      bd.scaleX = r_.Number(b, p, "scaleX", 1);
      bd.scaleY = r_.Number(b, p, "scaleY", 1);
      bd.length = r_.NonNegative(b, p, "length", 0);
      // A pass of the loop stores one bone or throws, so bd.index matches the position in the
      // list.
      d_.bones.push_back(std::move(bd));
    }
  }

  // The array order decides both the slot's index and the set-up draw order.
  void ParseSlots(const json& arr) {
    for (size_t i = 0; i < arr.size(); ++i) {
      std::string p = Reader::Join("/slots", i);
      const json& s = r_.Object(arr[i], p);
      SlotData sd;
      sd.name = r_.Name(s, p);
      if (d_.FindSlotIndex(sd.name) >= 0)
        r_.Fail(Reader::Join(p, "name"), "duplicate slot \"" + sd.name + "\"");
      sd.index = static_cast<int>(i);
      std::string bone = r_.String(s, p, "bone", "", true);
      sd.bone = d_.FindBoneIndex(bone);
      if (sd.bone < 0) r_.Fail(Reader::Join(p, "bone"), "unknown bone \"" + bone + "\"");
      sd.color = r_.ColorValue(s, p, "color", Color::White());
      // Only stored for now, since the skins that hold the attachments are read later;
      // CheckSetupAttachments tests the name then.
      sd.attachment = r_.String(s, p, "attachment", "");
      d_.slots.push_back(std::move(sd));
    }
  }

  // Reads skins in file order, then moves "default" to the front while the others keep their
  // order: "a", "default", "b" ends as "default", "a", "b". Error paths use the position in the
  // file, not the final one.
  void ParseSkins(const json& arr) {
    for (size_t i = 0; i < arr.size(); ++i) {
      std::string p = Reader::Join("/skins", i);
      const json& s = r_.Object(arr[i], p);
      std::string name = r_.Name(s, p);
      if (d_.FindSkin(name)) r_.Fail(Reader::Join(p, "name"), "duplicate skin \"" + name + "\"");
      auto skin = std::make_shared<Skin>(name);
      if (const json* atts = r_.Member(s, "attachments")) {
        std::string ap = Reader::Join(p, "attachments");
        for (auto& [slotName, perSlot] : r_.Object(*atts, ap).items()) {
          std::string sp = Reader::Join(ap, slotName);
          int slot = d_.FindSlotIndex(slotName);
          // Attachments are stored under the slot's index, not its name, so the slot has to be
          // known by now.
          if (slot < 0) r_.Fail(sp, "unknown slot \"" + slotName + "\"");
          for (auto& [attName, att] : r_.Object(perSlot, sp).items()) {
            std::string attPath = Reader::Join(sp, attName);
            // An empty name has to be refused because elsewhere, in a slot's set-up pose and in
            // attachment keys, it stands for showing nothing.
            if (attName.empty()) r_.Fail(attPath, "attachment name is empty");
            skin->SetAttachment(slot, attName, ParseAttachment(attName, att, attPath));
          }
        }
      }
      d_.skins.push_back(std::move(skin));
    }
    // "default" first, so lookups and tools find it where they expect it.
    std::stable_partition(d_.skins.begin(), d_.skins.end(),
                          [](const auto& s) { return s->Name() == "default"; });
  }

  // Settles the kind first, since it decides which members are needed: points for a polygon, width
  // and height for the rest, and a sprite id as well for a sprite. The placement and colour
  // members are read for every kind.
  std::shared_ptr<const Attachment> ParseAttachment(const std::string& name, const json& v,
                                                    const std::string& p) {
    r_.Object(v, p);
    auto a = std::make_shared<Attachment>();
    a->name = name;
    std::string type = r_.String(v, p, "type", "", true);
    if (type == "rect")
      a->kind = AttachmentKind::Rect;
    else if (type == "ellipse")
      a->kind = AttachmentKind::Ellipse;
    else if (type == "polygon")
      a->kind = AttachmentKind::Polygon;
    else if (type == "sprite")
      a->kind = AttachmentKind::Sprite;
    else
      r_.Fail(Reader::Join(p, "type"),
              "unknown attachment type \"" + type + "\" (rect, ellipse, polygon or sprite)");
    a->x = r_.Number(v, p, "x", 0);
    a->y = r_.Number(v, p, "y", 0);
    a->rotation = r_.Number(v, p, "rotation", 0);
    a->scaleX = r_.Number(v, p, "scaleX", 1);
    a->scaleY = r_.Number(v, p, "scaleY", 1);
    a->fill = r_.ColorValue(v, p, "fill", Color::White());
    a->outline = r_.ColorValue(v, p, "outline", Color::Clear());
    a->outlineWidth = r_.NonNegative(v, p, "outlineWidth", 0);
    a->cornerRadius = r_.NonNegative(v, p, "cornerRadius", 0);
    if (a->kind == AttachmentKind::Polygon) {
      const json* pts = r_.Member(v, "points");
      std::string pp = Reader::Join(p, "points");
      if (!pts) r_.Fail(pp, "a polygon needs points");
      r_.Array(*pts, pp);
      // The points are a flat list of x, y, x, y, so six numbers make the smallest polygon: [0, 0,
      // 10, 0, 0, 10] gives the corners (0, 0), (10, 0) and (0, 10).
      if (pts->size() < 6 || pts->size() % 2 != 0)
        r_.Fail(pp, "expected at least three x, y pairs");
      for (size_t i = 0; i + 1 < pts->size(); i += 2) {
        // Tests the type before the value is read, and finiteness after narrowing to float, as
        // Number does. The error names the first number of the pair, so a bad entry 3 is reported
        // at "points/2".
        if (!(*pts)[i].is_number() || !(*pts)[i + 1].is_number() ||
            !std::isfinite((*pts)[i].get<float>()) || !std::isfinite((*pts)[i + 1].get<float>()))
          r_.Fail(Reader::Join(pp, i), "expected numbers");
        a->points.push_back({(*pts)[i].get<float>(), (*pts)[i + 1].get<float>()});
      }
    } else {
      a->size = {r_.NonNegative(v, p, "width", 0), r_.NonNegative(v, p, "height", 0)};
      // The fallback of 0 makes both members required in effect. A negative value is reported at
      // its own member by NonNegative; a zero or missing one is reported here, at the attachment.
      if (a->size.x <= 0 || a->size.y <= 0) r_.Fail(p, "width and height must be above 0");
    }
    if (a->kind == AttachmentKind::Sprite) {
      a->spriteId = r_.String(v, p, "sprite", "", true);
      if (a->spriteId.empty()) r_.Fail(Reader::Join(p, "sprite"), "sprite id is empty");
      a->pivot = {r_.Number(v, p, "pivotX", 0.5f), r_.Number(v, p, "pivotY", 0.5f)};
    }
    return a;
  }

  // Runs after ParseSkins. One skin with the attachment is enough; the others need not have it.
  void CheckSetupAttachments() {
    for (const SlotData& s : d_.slots) {
      if (s.attachment.empty()) continue;
      bool found = false;
      for (const auto& skin : d_.skins) found = found || skin->GetAttachment(s.index, s.attachment);
      if (!found)
        r_.Fail(Reader::Join(Reader::Join("/slots", s.index), "attachment"),
                "no skin has an attachment \"" + s.attachment + "\" for slot \"" + s.name + "\"");
    }
  }

  // Resolves the target, the bones to turn and their tips to indices, so all of them must be known
  // bones.
  void ParseConstraints(const json& arr) {
    for (size_t i = 0; i < arr.size(); ++i) {
      std::string p = Reader::Join("/constraints", i);
      const json& c = r_.Object(arr[i], p);
      AimConstraintData cd;
      cd.name = r_.Name(c, p);
      if (d_.FindConstraintIndex(cd.name) >= 0)
        r_.Fail(Reader::Join(p, "name"), "duplicate constraint \"" + cd.name + "\"");
      std::string target = r_.String(c, p, "target", "", true);
      cd.target = d_.FindBoneIndex(target);
      if (cd.target < 0) r_.Fail(Reader::Join(p, "target"), "unknown bone \"" + target + "\"");
      std::string bp = Reader::Join(p, "bones");
      const json* bones = r_.Member(c, "bones");
      if (!bones) r_.Fail(bp, "missing: the bones to turn");
      r_.Array(*bones, bp);
      for (size_t k = 0; k < bones->size(); ++k) {
        std::string lp = Reader::Join(bp, k);
        const json& b = r_.Object((*bones)[k], lp);
        AimConstraintData::Link link;
        std::string name = r_.String(b, lp, "bone", "", true);
        link.bone = d_.FindBoneIndex(name);
        if (link.bone < 0) r_.Fail(Reader::Join(lp, "bone"), "unknown bone \"" + name + "\"");
        // Turning a bone carries everything below it along, so a target down there would move away
        // as the bone turns towards it. The target may sit above the bone or on another branch.
        if (link.bone == cd.target || IsDescendant(cd.target, link.bone))
          r_.Fail(Reader::Join(lp, "bone"), "a bone cannot aim at itself or at a bone below it");
        // Tests only whether the member is there. Without it link.tip stays -1, meaning no tip,
        // while "tip": "" is refused as unknown because no bone has an empty name.
        if (const json* tip = r_.Member(b, "tip")) {
          std::string tipName = r_.String(b, lp, "tip", "");
          link.tip = d_.FindBoneIndex(tipName);
          if (link.tip < 0) r_.Fail(Reader::Join(lp, "tip"), "unknown bone \"" + tipName + "\"");
          // The tip must be strictly below the turned bone; the bone itself does not count as its
          // own descendant.
          if (!IsDescendant(link.tip, link.bone))
            r_.Fail(Reader::Join(lp, "tip"), "\"" + tipName + "\" is not below \"" + name + "\"");
          (void)tip;
        }
        cd.bones.push_back(link);
      }
      cd.mix = r_.Number(c, p, "mix", 1);
      d_.constraints.push_back(std::move(cd));
    }
  }

  // Climbs from the parent of `bone` until it meets `ancestor` or passes the root. With root 0,
  // arm 1 below it and gun 2 below the arm, (2, 1) is true and (1, 1) is false. `bone` must be a
  // valid index.
  bool IsDescendant(int bone, int ancestor) const {
    for (int b = d_.bones[bone].parent; b >= 0; b = d_.bones[b].parent)
      if (b == ancestor) return true;
    return false;
  }

  // Events are an object keyed by name, and their values are the defaults for keys that leave them
  // out. Event keys hold pointers into this list, so nothing may be added to it once
  // ParseAnimations has begun.
  void ParseEvents(const json& obj) {
    d_.events.reserve(obj.size());
    for (auto& [name, e] : obj.items()) {
      std::string p = Reader::Join("/events", name);
      r_.Object(e, p);
      if (name.empty()) r_.Fail(p, "event name is empty");
      d_.events.push_back({name, r_.Integer(e, p, "int", 0), r_.Number(e, p, "float", 0),
                           r_.String(e, p, "string", "")});
    }
  }

  // Checks the order but does not sort: times 0, 0.5, 0.5 pass, while 0, 0.5, 0.4 fails at key 2.
  // An empty timeline is refused, so a stored timeline of bones, slots or constraints has at least
  // one key.
  template <class Key>
  void SortedKeys(std::vector<Key>& keys, const std::string& p) {
    if (keys.empty()) r_.Fail(p, "a timeline needs at least one key");
    for (size_t i = 1; i < keys.size(); ++i)
      if (keys[i].time < keys[i - 1].time)
        r_.Fail(Reader::Join(Reader::Join(p, i), "time"), "keys must be in time order");
  }

  // Also raises duration_ to this time, which is how the length of the animation is found. A new
  // kind of key must read its time through here, or it will not count towards the length. A
  // missing time is 0.
  float KeyTime(const json& k, const std::string& p) {
    float t = r_.NonNegative(k, p, "time", 0);
    duration_ = std::max(duration_, t);
    return t;
  }

  Curve KeyCurve(const json& k, const std::string& p) {
    std::string c = r_.String(k, p, "curve", "linear");
    if (c == "linear") return Curve::Linear;
    if (c == "stepped") return Curve::Stepped;
    r_.Fail(Reader::Join(p, "curve"), "unknown curve \"" + c + "\" (linear or stepped)");
  }

  // Reads one property of one bone. A rotate key must have an angle and fills only key.a;
  // translate and scale keys fill both values.
  BoneTimeline ParseBoneTimeline(BoneProperty prop, int bone, const json& arr,
                                 const std::string& p) {
    BoneTimeline tl;
    tl.property = prop;
    tl.bone = bone;
    r_.Array(arr, p);
    // A scale key that leaves out x or y gets 1 for it, because 0 would flatten the bone: {"x": 2}
    // gives (2, 1). A translate key gets 0.
    float fallback = prop == BoneProperty::Scale ? 1 : 0;
    for (size_t i = 0; i < arr.size(); ++i) {
      std::string kp = Reader::Join(p, i);
      const json& k = r_.Object(arr[i], kp);
      BoneTimeline::Key key;
      key.time = KeyTime(k, kp);
      key.curve = KeyCurve(k, kp);
      if (prop == BoneProperty::Rotate) {
        key.a = r_.Number(k, kp, "angle", 0, true);
      } else {
        key.a = r_.Number(k, kp, "x", fallback);
        key.b = r_.Number(k, kp, "y", fallback);
      }
      tl.keys.push_back(key);
    }
    SortedKeys(tl.keys, p);
    return tl;
  }

  // Each animation is built on its own and stored once all its timelines have been read.
  // nlohmann::json keeps the members of an object sorted by name, so the list is in name order,
  // not file order.
  void ParseAnimations(const json& obj) {
    d_.animations.reserve(obj.size());
    for (auto& [name, a] : obj.items()) {
      std::string p = Reader::Join("/animations", name);
      r_.Object(a, p);
      if (name.empty()) r_.Fail(p, "animation name is empty");
      Animation anim;
      anim.name = name;
      // Starts again for each animation; otherwise a long one would lengthen those read after it.
      duration_ = 0;
      if (const json* bones = r_.Member(a, "bones")) {
        std::string bp = Reader::Join(p, "bones");
        for (auto& [boneName, props] : r_.Object(*bones, bp).items()) {
          std::string pp = Reader::Join(bp, boneName);
          int bone = d_.FindBoneIndex(boneName);
          if (bone < 0) r_.Fail(pp, "unknown bone \"" + boneName + "\"");
          for (auto& [prop, keys] : r_.Object(props, pp).items()) {
            std::string tp = Reader::Join(pp, prop);
            // Needs no starting value: each branch below sets it or ends in Fail.
            BoneProperty kind;
            if (prop == "rotate")
              kind = BoneProperty::Rotate;
            else if (prop == "translate")
              kind = BoneProperty::Translate;
            else if (prop == "scale")
              kind = BoneProperty::Scale;
            else
              r_.Fail(tp, "unknown bone timeline \"" + prop + "\" (rotate, translate or scale)");
            anim.bones.push_back(ParseBoneTimeline(kind, bone, keys, tp));
          }
        }
      }
      if (const json* slots = r_.Member(a, "slots"))
        ParseSlotTimelines(anim, *slots, Reader::Join(p, "slots"));
      if (const json* cs = r_.Member(a, "constraints")) {
        std::string cp = Reader::Join(p, "constraints");
        for (auto& [cname, keys] : r_.Object(*cs, cp).items()) {
          std::string tp = Reader::Join(cp, cname);
          ConstraintTimeline tl;
          tl.constraint = d_.FindConstraintIndex(cname);
          if (tl.constraint < 0) r_.Fail(tp, "unknown constraint \"" + cname + "\"");
          r_.Array(keys, tp);
          for (size_t i = 0; i < keys.size(); ++i) {
            std::string kp = Reader::Join(tp, i);
            const json& k = r_.Object(keys[i], kp);
            // "mix" is required in a key, so the 0 passed here is never used. Values in braces are
            // read from left to right, so a bad time is reported before a bad mix.
            tl.keys.push_back({KeyTime(k, kp), r_.Number(k, kp, "mix", 0, true), KeyCurve(k, kp)});
          }
          SortedKeys(tl.keys, tp);
          anim.constraints.push_back(std::move(tl));
        }
      }
      if (const json* events = r_.Member(a, "events"))
        ParseEventKeys(anim, *events, Reader::Join(p, "events"));
      // By now duration_ is the latest time of any key, event keys included. An animation without
      // keys gets 0.
      anim.duration = duration_;
      if (r_.Member(a, "duration")) {
        float explicitDuration = r_.NonNegative(a, p, "duration", 0);
        // A given duration may only extend the animation: with the last key at 0.8, a duration of
        // 1 holds it for another 0.2 seconds and 0.5 is refused. Both sides are floats, so the
        // same number in the text compares equal.
        if (explicitDuration < duration_)
          r_.Fail(Reader::Join(p, "duration"), "shorter than the animation's last key");
        anim.duration = explicitDuration;
      }
      d_.animations.push_back(std::move(anim));
    }
  }

  // Works like the bone part of ParseAnimations, with colour and attachment timelines in lists of
  // their own.
  void ParseSlotTimelines(Animation& anim, const json& obj, const std::string& sp) {
    for (auto& [slotName, props] : r_.Object(obj, sp).items()) {
      std::string pp = Reader::Join(sp, slotName);
      int slot = d_.FindSlotIndex(slotName);
      if (slot < 0) r_.Fail(pp, "unknown slot \"" + slotName + "\"");
      for (auto& [prop, keys] : r_.Object(props, pp).items()) {
        std::string tp = Reader::Join(pp, prop);
        r_.Array(keys, tp);
        if (prop == "color") {
          ColorTimeline tl;
          tl.slot = slot;
          for (size_t i = 0; i < keys.size(); ++i) {
            std::string kp = Reader::Join(tp, i);
            const json& k = r_.Object(keys[i], kp);
            // ColorValue would quietly return white for a missing colour, so its presence is
            // tested first.
            if (!r_.Member(k, "color")) r_.Fail(Reader::Join(kp, "color"), "missing colour");
            tl.keys.push_back(
                {KeyTime(k, kp), r_.ColorValue(k, kp, "color", Color::White()), KeyCurve(k, kp)});
          }
          SortedKeys(tl.keys, tp);
          anim.colors.push_back(std::move(tl));
        } else if (prop == "attachment") {
          AttachmentTimeline tl;
          tl.slot = slot;
          for (size_t i = 0; i < keys.size(); ++i) {
            std::string kp = Reader::Join(tp, i);
            const json& k = r_.Object(keys[i], kp);
            const json* n = r_.Member(k, "name");
            // A missing name is an error, but null is allowed. It becomes an empty name, which
            // skips the skin check below and shows nothing in the slot.
            if (!n || !(n->is_string() || n->is_null()))
              r_.Fail(Reader::Join(kp, "name"), "expected an attachment name or null");
            std::string attName = n->is_null() ? "" : n->get<std::string>();
            if (!attName.empty() && !AnySkinHas(slot, attName))
              r_.Fail(Reader::Join(kp, "name"), "no skin has an attachment \"" + attName +
                                                    "\" for slot \"" + slotName + "\"");
            // Attachment keys carry no curve, as a name cannot be blended between two keys.
            tl.keys.push_back({KeyTime(k, kp), attName});
          }
          SortedKeys(tl.keys, tp);
          anim.attachments.push_back(std::move(tl));
        } else {
          r_.Fail(tp, "unknown slot timeline \"" + prop + "\" (color or attachment)");
        }
      }
    }
  }

  bool AnySkinHas(int slot, const std::string& name) const {
    for (const auto& skin : d_.skins)
      if (skin->GetAttachment(slot, name)) return true;
    return false;
  }

  // Unlike timelines, event keys may come in any order and the array may be empty. They are sorted
  // by time at the end, and keys at the same time keep their file order.
  void ParseEventKeys(Animation& anim, const json& arr, const std::string& p) {
    r_.Array(arr, p);
    for (size_t i = 0; i < arr.size(); ++i) {
      std::string kp = Reader::Join(p, i);
      const json& k = r_.Object(arr[i], kp);
      std::string name = r_.String(k, kp, "name", "", true);
      const EventData* data = d_.FindEvent(name);
      if (!data)
        r_.Fail(Reader::Join(kp, "name"), "event \"" + name + "\" is not declared in /events");
      Event ev;
      ev.data = data;
      ev.time = KeyTime(k, kp);
      // Values left out of the key come from the declaration: an event declared with "int": 3
      // gives 3 unless the key has its own.
      ev.intValue = r_.Integer(k, kp, "int", data->intValue);
      ev.floatValue = r_.Number(k, kp, "float", data->floatValue);
      ev.stringValue = r_.String(k, kp, "string", data->stringValue);
      anim.events.push_back(std::move(ev));
    }
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }

  // Keeps the animation names as text but checks both, so this has to follow ParseAnimations. A
  // missing duration is 0.
  void ParseMixes(const json& arr) {
    for (size_t i = 0; i < arr.size(); ++i) {
      std::string p = Reader::Join("/mixes", i);
      const json& m = r_.Object(arr[i], p);
      SkeletonData::Mix mix{r_.String(m, p, "from", "", true), r_.String(m, p, "to", "", true),
                            r_.NonNegative(m, p, "duration", 0)};
      if (!d_.FindAnimation(mix.from))
        r_.Fail(Reader::Join(p, "from"), "unknown animation \"" + mix.from + "\"");
      if (!d_.FindAnimation(mix.to))
        r_.Fail(Reader::Join(p, "to"), "unknown animation \"" + mix.to + "\"");
      d_.mixes.push_back(std::move(mix));
    }
  }

  Reader r_;
  SkeletonData& d_;
  // Latest key time of the animation being read; set to 0 by ParseAnimations and raised by
  // KeyTime.
  float duration_ = 0;
};

}  // namespace

// Turns JSON errors into SkeletonFormatError, so callers have one type to catch. parse_error
// derives from json::exception and must be caught first, or its byte position would be lost.
std::shared_ptr<const SkeletonData> ParseSkeleton(std::string_view jsonText,
                                                  const std::string& sourceName) {
  json root;
  try {
    root = ParseJson(jsonText);
  } catch (const json::parse_error& e) {
    throw SkeletonFormatError(sourceName, "", fmt::format("not valid JSON (byte {})", e.byte));
  } catch (const json::exception& e) {
    // A number too large for a double, say.
    throw SkeletonFormatError(sourceName, "", fmt::format("not valid JSON: {}", e.what()));
  }
  auto data = std::make_shared<SkeletonData>();
  // Outside the try block, as the Parser throws SkeletonFormatError itself. If it does, the
  // half-filled data is freed with `data`.
  Parser(sourceName, *data).Parse(root);
  return data;
}

std::shared_ptr<const SkeletonData> LoadSkeletonFile(const std::string& path) {
  std::string text;
  try {
    text = ReadTextFile(path, kMaxSkeletonFileBytes, "skeleton files");
  } catch (const FileError& e) {
    std::string why = e.what();
    // Drops the path and the two characters after it from the front of the message, since
    // SkeletonFormatError puts the path there again. For "a.json" that is 6 + 2 = 8 characters.
    // The min keeps substr from throwing on a shorter message.
    throw SkeletonFormatError(path, "", why.substr(std::min(why.size(), path.size() + 2)));
  }
  return ParseSkeleton(text, path);
}

}  // namespace engine
