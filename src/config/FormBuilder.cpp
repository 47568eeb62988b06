#include "config/FormBuilder.h"

#include <unordered_map>

#include "config/FormText.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
// A row of a later group overrides one of the same name in an earlier group (a form's own
// Width, for example).
const TPropRow* FindRow(const TFormClassInfo& cls, std::string_view name) {
  const TPropRow* found = nullptr;
  for (const TPropRows* rows : cls.Properties)
    for (const TPropRow& row : *rows)
      if (SameText(row.Name, name)) found = &row;
  return found;
}

bool IsEvent(const TFormClassInfo& cls, std::string_view name) {
  for (const TEventNames* names : cls.Events)
    for (const char* n : *names)
      if (SameText(n, name)) return true;
  for (const char* n : cls.OwnEvents)
    if (SameText(n, name)) return true;
  return false;
}

// The part of a dotted name that does not resolve: the whole first segment unless some row
// continues it (Font.Foo gives Foo).
std::string MissingPart(const TFormClassInfo& cls, const std::string& name) {
  std::vector<std::string> parts = SplitString(name, '.');
  std::string prefix;
  for (const std::string& part : parts) {
    std::string path = prefix.empty() ? part : prefix + "." + part;
    bool continues = false;
    for (const TPropRows* rows : cls.Properties)
      for (const TPropRow& row : *rows) {
        std::string_view r = row.Name;
        if (r.size() > path.size() && r[path.size()] == '.' && SameText(r.substr(0, path.size()), path))
          continues = true;
      }
    if (!continues) return part;
    prefix = path;
  }
  return parts.back();
}

bool IsValidIdent(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit is allowed from the second character on: "Edit1" and "_1" pass, "1Edit" does not.
    // Letters outside ASCII are refused.
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The builder's messages name no line; the error carries it for the tool.
[[noreturn]] void Fail(const std::string& message, int line) {
  throw EFormTextError(message, message, line);
}

class TBuilder {
public:
  std::unique_ptr<TControlDesc> Build(const TFormObject& root) {
    std::unique_ptr<TControlDesc> desc = Create(root);
    // Set before Fill, which compares against Root, adds to its Components and checks handler
    // names against its class. Ownership stays with `desc`, so the partial tree is freed if
    // something throws.
    Root = desc.get();
    Fill(*desc, root);
    // Comes last, because a reference may name an object that was created after the one that holds
    // it.
    Resolve();
    return desc;
  }

private:
  TControlDesc* Root = nullptr;
  // Upper-cased keys make "Edit1" and "EDIT1" the same name. The root is left out, so a component
  // may have the root's name, and a reference cannot point to the root.
  std::unordered_map<std::string, TControlDesc*> Names; // the root's components, upper-cased

  static std::unique_ptr<TControlDesc> Create(const TFormObject& obj) {
    const TFormClassInfo* info = FindFormClass(obj.ClassName);
    if (!info) Fail("Class " + obj.ClassName + " not found", obj.Line);
    std::unique_ptr<TControlDesc> desc = info->Create(info->Class);
    desc->ClassName = info->Name;
    desc->Line = obj.Line;
    return desc;
  }

  void Fill(TControlDesc& desc, const TFormObject& obj) {
    if (!obj.Name.empty() && !IsValidIdent(obj.Name))
      Fail("'" + obj.Name + "' is not a valid component name", obj.Line);
    if (&desc != Root && !obj.Name.empty() && !Names.emplace(UpperCase(obj.Name), &desc).second)
      Fail("A component named " + obj.Name + " already exists", obj.Line);
    desc.Name = obj.Name;
    const TFormClassInfo& cls = FormClassOf(desc.Class);
    for (const TFormProperty& prop : obj.Properties) SetProperty(desc, cls, prop);
    for (const auto& child : obj.Children) {
      // An inherited object stands for one that the class's own design created; these
      // classes create none.
      if (child->Kind == TFormObjectKind::Inherited)
        Fail("Ancestor for '" + child->Name + "' not found", child->Line);
      if (Root->Components.size() >= MaxFormObjects)
        Fail("A form holds at most " + IntToStr(MaxFormObjects) + " objects", child->Line);
      TControlDesc& c = *desc.Children.emplace_back(Create(*child));
      c.Parent = &desc;
      Root->Components.push_back(&c);
      Fill(c, *child);
    }
  }

  void SetProperty(TControlDesc& desc, const TFormClassInfo& cls, const TFormProperty& prop) {
    std::string inner;
    try {
      if (const TPropRow* row = FindRow(cls, prop.Name)) {
        if (!row->Set(desc, prop.Value)) inner = "Invalid property value";
      } else if (IsEvent(cls, prop.Name)) {
        if (!IsRootHandler(prop.Value)) inner = "Invalid property value";
      } else {
        inner = "Property " + MissingPart(cls, prop.Name) + " does not exist";
      }
    } catch (const EError& e) {
      inner = e.Message();
    }
    if (!inner.empty())
      Fail("Error reading " + (desc.Name.empty() ? desc.ClassName : desc.Name) + "." + prop.Name +
               ": " + inner,
           prop.Line);
  }

  // The handlers the configuration window's class brings (TfmQvFormParent's FormCreate, its
  // own FormShow and FormClose); a plain form has none.
  bool IsRootHandler(const TFormValue& v) const {
    // The root's class counts, not that of the object with the event: a button in a configuration
    // window may name FormShow, while the same line in a TForm is an invalid value.
    if (v.Kind != TFormValueKind::Ident || Root->Class != TFormClass::ConfigWindow) return false;
    return SameText(v.Text, "FormCreate") || SameText(v.Text, "FormShow") ||
           SameText(v.Text, "FormClose");
  }

  TControlDesc* FindComponent(const std::string& name) const {
    // An empty name finds nothing, because Fill never records one. References that the text does
    // not set therefore resolve to null without a test of their own.
    auto it = Names.find(UpperCase(name));
    return it == Names.end() ? nullptr : it->second;
  }

  void Resolve() {
    auto resolveIn = [&](TControlDesc& d) {
      // The description types tested here do not derive from one another, so at most one branch
      // applies to an object.
      if (auto* w = dynamic_cast<TWindowDesc*>(&d)) {
        TControlDesc* c = FindComponent(w->ActiveControlName);
        // A control that cannot take the focus is treated like an unknown name: the pointer
        // becomes null and the build goes on.
        w->ActiveControl = c && IsWindowedClass(c->Class) ? c : nullptr;
      } else if (auto* l = dynamic_cast<TLabelDesc*>(&d)) {
        TControlDesc* c = FindComponent(l->FocusControlName);
        l->FocusControl = c && IsWindowedClass(c->Class) ? c : nullptr;
      } else if (auto* p = dynamic_cast<TPageControlDesc*>(&d)) {
        TControlDesc* c = FindComponent(p->ActivePageName);
        // The sheet must lie directly in this page control. A sheet of another page control has a
        // valid name and the right class but still gives null.
        p->ActivePage = c && c->Class == TFormClass::TabSheet && c->Parent == p ? c : nullptr;
      }
    };
    // The root is not in its own Components, so it needs a call of its own; without it a window's
    // active control would stay unresolved.
    resolveIn(*Root);
    for (TControlDesc* c : Root->Components) resolveIn(*c);
  }
};
} // namespace

std::unique_ptr<TControlDesc> CreateFormFromText(std::string_view text) {
  // The parsed objects live until the function returns. The descriptions keep copies of the
  // strings and numbers, not pointers into them, so the returned tree stands alone and its root
  // owns the rest.
  std::unique_ptr<TFormObject> root = ReadFormText(text);
  return TBuilder().Build(*root);
}
