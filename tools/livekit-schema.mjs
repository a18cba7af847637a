#!/usr/bin/env node
// Writes .proto files from the message descriptions that the pinned npm packages generated
// (tools/livekit/package-lock.json), so that protoc can give the C++ side the very same schema:
//   livekit_ffi.proto  the room client's requests, responses and events (@livekit/rtc-node)
//   livekit_rtc.proto  the signalling of the room server (@livekit/protocol)
// Usage: livekit-schema.mjs NODE_MODULES OUT_DIR
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const [modules, outDir] = process.argv.slice(2);
if (!modules || !outDir) {
    console.error("usage: livekit-schema.mjs NODE_MODULES OUT_DIR");
    process.exit(2);
}

const Scalars = {
    1: "double", 2: "float", 3: "int64", 4: "uint64", 5: "int32", 6: "fixed64", 7: "fixed32",
    8: "bool", 9: "string", 12: "bytes", 13: "uint32", 15: "sfixed32", 16: "sfixed64",
    17: "sint32", 18: "sint64",
};
const WellKnown = {
    Timestamp: "timestamp", Duration: "duration", Any: "any", Struct: "struct", Value: "struct",
    ListValue: "struct", NullValue: "struct", Empty: "empty", DoubleValue: "wrappers",
    FloatValue: "wrappers", Int64Value: "wrappers", UInt64Value: "wrappers", Int32Value: "wrappers",
    UInt32Value: "wrappers", BoolValue: "wrappers", StringValue: "wrappers", BytesValue: "wrappers",
};

function isMessageType(value) {
    return typeof value === "function" && typeof value.typeName === "string" && value.fields
        && typeof value.fields.list === "function";
}

// Every message and enum reachable from the roots, by full name.
function collect(roots) {
    const messages = new Map();
    const enums = new Map();
    const visit = (type) => {
        if (type.typeName.startsWith("google.protobuf.") || messages.has(type.typeName))
            return;
        messages.set(type.typeName, type);
        for (const field of type.fields.list()) {
            const value = field.kind === "map" ? field.V : field;
            if (value.kind === "message")
                visit(value.T);
            else if (value.kind === "enum" && !value.T.typeName.startsWith("google.protobuf."))
                enums.set(value.T.typeName, value.T);
        }
    };
    roots.forEach(visit);
    return { messages, enums };
}

// Package names are lower case, type names start with a capital.
const packageOf = (name) => {
    const parts = name.split(".");
    let i = 0;
    while (i < parts.length && /^[a-z]/.test(parts[i]))
        ++i;
    return parts.slice(0, i).join(".");
};

function typeRef(kind, T, imports) {
    if (kind === "scalar")
        return Scalars[T];
    if (T.typeName.startsWith("google.protobuf.")) {
        imports.add(`google/protobuf/${WellKnown[T.typeName.slice(16)]}.proto`);
    }
    return "." + T.typeName;
}

function defaultText(field) {
    if (field.default === undefined)
        return null;
    if (field.kind === "enum") {
        const value = field.T.values.find((v) => v.no === field.default);
        return value ? value.name : null;
    }
    if (typeof field.default === "string")
        return JSON.stringify(field.default);
    if (typeof field.default === "bigint" || typeof field.default === "number" || typeof field.default === "boolean")
        return String(field.default);
    return null;
}

function writeEnum(type, indent, lines) {
    const name = type.typeName.split(".").pop();
    lines.push(`${indent}enum ${name} {`);
    if (new Set(type.values.map((v) => v.no)).size !== type.values.length)
        lines.push(`${indent}  option allow_alias = true;`);
    for (const value of type.values)
        lines.push(`${indent}  ${value.name} = ${value.no};`);
    lines.push(`${indent}}`);
}

function writeField(field, syntax, indent, imports, lines) {
    const options = [];
    let text;
    if (field.kind === "map") {
        text = `map<${Scalars[field.K]}, ${typeRef(field.V.kind, field.V.T, imports)}> ${field.name} = ${field.no}`;
    } else {
        let label = "";
        if (field.repeated)
            label = "repeated ";
        else if (!field.oneof && syntax === "proto2")
            label = field.req ? "required " : "optional ";
        else if (!field.oneof && field.opt)
            label = "optional ";
        text = `${label}${typeRef(field.kind, field.T, imports)} ${field.name} = ${field.no}`;
        const packable = field.repeated && (field.kind === "enum" || (field.kind === "scalar" && field.T !== 9 && field.T !== 12));
        if (packable && syntax === "proto2" && field.packed)
            options.push("packed = true");
        if (packable && syntax === "proto3" && !field.packed)
            options.push("packed = false");
        const value = syntax === "proto2" ? defaultText(field) : null;
        if (value !== null)
            options.push(`default = ${value}`);
    }
    lines.push(`${indent}${text}${options.length ? ` [${options.join(", ")}]` : ""};`);
}

function writeMessage(name, tree, indent, imports, lines) {
    const { type, children, syntax } = tree.get(name);
    lines.push(`${indent}message ${name.split(".").pop()} {`);
    const inner = indent + "  ";
    for (const child of children)
        if (tree.has(child))
            writeMessage(child, tree, inner, imports, lines);
        else
            writeEnum(tree.enums.get(child), inner, lines);
    const oneofs = new Map();
    for (const field of type ? type.fields.list() : []) {
        if (field.oneof) {
            if (!oneofs.has(field.oneof.name)) {
                oneofs.set(field.oneof.name, []);
                // The oneof stands where its first field stood.
                lines.push({ oneof: field.oneof.name });
            }
            oneofs.get(field.oneof.name).push(field);
        } else {
            writeField(field, syntax, inner, imports, lines);
        }
    }
    for (let i = 0; i < lines.length; ++i) {
        const entry = lines[i];
        if (typeof entry === "object" && oneofs.has(entry.oneof)) {
            const block = [`${inner}oneof ${entry.oneof} {`];
            for (const field of oneofs.get(entry.oneof))
                writeField(field, syntax, inner + "  ", imports, block);
            block.push(`${inner}}`);
            lines.splice(i, 1, ...block);
            i += block.length - 1;
        }
    }
    lines.push(`${indent}}`);
}

// One file per package, each named by the caller.
function writeFiles(roots, names) {
    const { messages, enums } = collect(roots);
    const syntax = roots[0].runtime.syntax;
    const byPackage = new Map();
    const tree = new Map();
    tree.enums = enums;
    for (const [name, type] of messages)
        tree.set(name, { type, children: [], syntax });
    // A message that only holds nested types and is used by none stands as an empty container.
    for (const name of [...messages.keys(), ...enums.keys()]) {
        for (let parent = name.slice(0, name.lastIndexOf(".")); parent.length > packageOf(name).length;
             parent = parent.slice(0, parent.lastIndexOf(".")))
            if (!tree.has(parent))
                tree.set(parent, { type: null, children: [], syntax });
    }
    for (const name of [...tree.keys(), ...enums.keys()]) {
        const parent = name.slice(0, name.lastIndexOf("."));
        if (tree.has(parent)) {
            tree.get(parent).children.push(name);
            continue;
        }
        const pkg = packageOf(name);
        if (!byPackage.has(pkg))
            byPackage.set(pkg, []);
        byPackage.get(pkg).push(name);
    }
    for (const [pkg, tops] of byPackage) {
        const file = names[pkg] ?? `${pkg.replaceAll(".", "_")}.proto`;
        const imports = new Set();
        const body = [];
        for (const name of tops.sort())
            if (tree.has(name))
                writeMessage(name, tree, "", imports, body);
            else
                writeEnum(enums.get(name), "", body);
        for (const other of byPackage.keys())
            if (other !== pkg && body.some((line) => line.includes(` .${other}.`) || line.includes(`<.${other}.`)))
                imports.add(names[other] ?? `${other.replaceAll(".", "_")}.proto`);
        const head = [
            "// Written by tools/livekit-schema.mjs from the pinned npm packages; do not edit.",
            `syntax = "${syntax}";`,
            `package ${pkg};`,
            // No reflection: the schema stays out of the process-wide descriptor pool, which a host
            // or a second copy of this library may share.
            "option optimize_for = LITE_RUNTIME;",
            ...[...imports].sort().map((i) => `import "${i}";`),
            "",
        ];
        fs.writeFileSync(path.join(outDir, file), [...head, ...body, ""].join("\n"));
    }
}

async function load(file) {
    return import(pathToFileURL(path.join(modules, file)).href);
}

fs.mkdirSync(outDir, { recursive: true });
const ffi = await load("@livekit/rtc-node/dist/proto/ffi_pb.js");
writeFiles([ffi.FfiRequest, ffi.FfiResponse, ffi.FfiEvent], { "livekit.proto": "livekit_ffi.proto" });
const protocol = await load("@livekit/protocol/dist/index.mjs");
writeFiles([protocol.SignalRequest, protocol.SignalResponse], { livekit: "livekit_rtc.proto" });
