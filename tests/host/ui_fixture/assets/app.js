document.getElementById("root").textContent = "<head>";
