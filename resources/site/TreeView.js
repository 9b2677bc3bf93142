// The folder tree of a published cookbook. A cookbook's script builds the tree with gFld and
// insFld into the global foldersTree; initializeDocument draws it. Captions are HTML made by
// the generator (already escaped); links open in the recipe frame.
var foldersTree = null;

function gFld(caption, link) {
  return { caption: caption, link: link, children: [], open: false };
}

function insFld(parent, item) {
  parent.children.push(item);
  return item;
}

function tvDrawNode(node, container, depth) {
  var row = document.createElement("div");
  row.className = node.children.length ? "tvFolder" : "tvItem";
  row.style.paddingLeft = (depth * 16) + "px";
  var mark = document.createElement("span");
  mark.className = "tvMark";
  mark.textContent = node.children.length ? (node.open ? "\u25BE " : "\u25B8 ") : "\u2022 ";
  row.appendChild(mark);
  var label;
  if (node.link) {
    label = document.createElement("a");
    label.href = node.link;
    label.target = "RecipeFrame";
  } else {
    label = document.createElement("span");
  }
  label.innerHTML = node.caption;
  row.appendChild(label);
  container.appendChild(row);
  var box = document.createElement("div");
  box.style.display = node.open ? "block" : "none";
  container.appendChild(box);
  if (node.children.length) {
    row.onclick = function (event) {
      if (event.target.tagName === "A" && depth === 0) return;
      node.open = !node.open;
      box.style.display = node.open ? "block" : "none";
      mark.textContent = node.open ? "\u25BE " : "\u25B8 ";
    };
  }
  for (var i = 0; i < node.children.length; i++) tvDrawNode(node.children[i], box, depth + 1);
}

function initializeDocument() {
  if (!document.body) {
    document.addEventListener("DOMContentLoaded", initializeDocument);
    return;
  }
  if (!foldersTree) return;
  foldersTree.open = true;
  var root = document.createElement("div");
  root.className = "tvTree";
  document.body.appendChild(root);
  tvDrawNode(foldersTree, root, 0);
}
